// Starts fetching and compiling the core as soon as the page's head is read, while the
// modules load and the page is laid out; app.js instantiates what this compiled. A classic
// async script: it runs as soon as it is here, before the modules are.
window.tamselCompiling = WebAssembly.compileStreaming(fetch('tamsel.wasm'));
