// Starts the page's server and Debian's chromium (never a downloaded browser) for the browser
// tests and the benchmarks; records every request so that the tests can see none leaves the
// page's origin.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const repository = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');

// `env`: more environment for the server (TAMSEL_ISOLATED=1: the page cross-origin isolated).
export function startServer({ env = {} } = {}) {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(repository, 'scripts', 'web-server.mjs'), '0'], {
      stdio: ['ignore', 'pipe', 'inherit'],
      env: { ...process.env, ...env },
    });
    server.once('error', reject);
    server.stdout.once('data', (data) => resolve({ url: data.toString().trim(), stop: () => server.kill() }));
  });
}

export async function startBrowser({ locale = 'en-US', colorScheme = 'light', viewport } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tamsel-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    locale,
    colorScheme,
    viewport: viewport ?? { width: 1000, height: 900 },
    args: [
      '--headless',
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
  const requests = [];
  context.on('request', (request) => requests.push(request.url()));
  const close = async () => {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { context, requests, close };
}

// Opens the page and waits until its fields take keys.
export async function openPage(context, url) {
  const page = context.pages()[0] ?? (await context.newPage());
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  await page.goto(url);
  await page.waitForSelector('html[data-ready=true]');
  return { page, errors };
}
