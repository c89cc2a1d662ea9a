/*
 * Starts child programs with posix_spawn in two ways. RunProgram feeds standard input from a file,
 * waits, then reads standard output and error back from files. LiveProgram joins pipes to standard
 * input and output, so a test can interleave Send and ReadLine, while standard error goes to a
 * file that Finish reads. Both get a private temporary folder from MakeFolder, reap through
 * WaitFor's deadline-bound polling wait, and build argv with ArgumentVector. A LiveProgram child
 * is reaped by Finish or else by the destructor, whose zero timeout kills a child that has not
 * ended yet.
 */
#include "run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char **environ;

namespace {

// mkdtemp rewrites the trailing six X characters in place, which is why the string's own buffer is
// passed and then returned as the folder name. Each call makes a new folder that the caller must
// remove.
std::string MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tamsel-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

// The stream is a temporary, so the file is flushed and closed at the end of this statement,
// before any child opens it; write errors are not reported.
void WriteFile(const std::string &path, std::string_view contents) {
    std::ofstream(path, std::ios::binary)
        .write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

std::string ReadFile(const std::string &path) {
    std::ostringstream contents;
    contents << std::ifstream(path, std::ios::binary).rdbuf();
    return contents.str();
}

// The exit status, or -1 when it did not exit normally or was still running after `seconds`
// (then it is killed).
int WaitFor(pid_t pid, int seconds) {
    // Polls every 5 ms instead of blocking so that the deadline can be checked; a 60-second limit
    // allows about 12000 polls.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // The blocking wait after SIGKILL reaps the killed child.
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A child ended by a signal also gives -1, so a caller cannot tell it from a timeout by the
    // status alone.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<char *> ArgumentVector(const std::string &program,
                                   const std::vector<std::string> &args) {
    // The pointers borrow from program and args, so the vector is usable only while those strings
    // live unchanged; argv[0] is the program path itself.
    std::vector<char *> argv{const_cast<char *>(program.c_str())};
    for (const std::string &arg : args) argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    return argv;
}

}  // namespace

TempFile::TempFile(std::string_view contents) : folder_(MakeFolder()), path_(folder_ + "/file") {
    WriteFile(path_, contents);
}

TempFile::~TempFile() { std::filesystem::remove_all(folder_); }

// The three streams go through files, so a program that writes much before it reads cannot
// block on a full pipe.
ProgramRun RunProgram(const std::string &program, const std::vector<std::string> &args,
                      std::string_view input, const std::string &outputPath, int timeoutSeconds) {
    const std::string folder = MakeFolder();
    // With outputPath given, standard output lands there and is never read back, so run.out stays
    // empty.
    const std::string inPath = folder + "/in",
                      outPath = outputPath.empty() ? folder + "/out" : outputPath,
                      errPath = folder + "/err";
    WriteFile(inPath, input);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The file actions run in the child before the program starts and replace descriptors 0, 1 and
    // 2; O_TRUNC clears anything already at outPath.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char *> argv = ArgumentVector(program, args);

    ProgramRun run;
    pid_t pid = 0;
    // The path is used as given, with no PATH search, and the child gets this process's
    // environment.
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // On a failed spawn nothing is thrown: status stays -1 and out and err stay empty.
    if (spawned == 0) {
        run.status = WaitFor(pid, timeoutSeconds);
        if (outputPath.empty()) run.out = ReadFile(outPath);
        run.err = ReadFile(errPath);
    }
    // Removed on both paths; a caller-given outputPath lies outside the folder and is kept.
    std::filesystem::remove_all(folder);
    return run;
}

LiveProgram::LiveProgram(const std::string &program, const std::vector<std::string> &args,
                         bool ignoreBrokenPipe)
    : folder_(MakeFolder()) {
    // O_CLOEXEC keeps these pipe ends out of the child's program; the dup2 actions give it plain
    // descriptors 0 and 1 instead.
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    // This side must outlive a child that stops reading.
    signal(SIGPIPE, SIG_IGN);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (folder_ + "/err").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The parent now ignores SIGPIPE and an ignored signal stays ignored across exec, so the
    // default is restored in the child unless ignoreBrokenPipe asks to keep it ignored.
    if (!ignoreBrokenPipe) {
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    }
    std::vector<char *> argv = ArgumentVector(program, args);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The parent drops the child's ends so end-of-file can reach each side: the child sees it once
    // input_ closes, ReadLine once the child's output closes.
    close(in[0]);
    close(out[1]);
    input_ = in[1];
    output_ = out[0];
    if (spawned != 0) throw std::runtime_error("posix_spawn failed");
    pid_ = pid;
}

LiveProgram::~LiveProgram() {
    CloseInput();
    CloseOutput();
    // pid_ is -1 after Finish, so a reaped child is not waited for twice.
    if (pid_ > 0) WaitFor(pid_, 0);
    std::filesystem::remove_all(folder_);
}

// write can take only part of the text, so the rest is resent; it blocks while the pipe is full
// and the child does not read. With SIGPIPE ignored here, a closed pipe makes write fail, which
// throws.
void LiveProgram::Send(std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(input_, text.data(), text.size());
        if (written <= 0) throw std::runtime_error("write to the program failed");
        text.remove_prefix(static_cast<size_t>(written));
    }
}

std::string LiveProgram::ReadLine(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Buffered whole lines are served before reading again, so one read holding several lines
        // serves several calls; text after the break stays in pending_.
        if (const size_t newline = pending_.find('\n'); newline != std::string::npos) {
            std::string line = pending_.substr(0, newline);
            pending_.erase(0, newline + 1);
            return line;
        }
        // Recomputed each pass so that all polls together stay within timeoutMs; with 5000 ms and
        // 1200 ms already spent, poll gets 3800.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{output_, POLLIN, 0};
        // A poll error gives "<timeout>" as well.
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            return "<timeout>";
        char chunk[4096];
        const ssize_t got = read(output_, chunk, sizeof chunk);
        // A final piece without a line break stays in pending_ and is never returned.
        if (got <= 0) return "<end>";
        pending_.append(chunk, static_cast<size_t>(got));
    }
}

// Resetting to -1 lets Finish, CloseInput and the destructor all call this safely in any order.
void LiveProgram::CloseInput() {
    if (input_ >= 0) close(input_);
    input_ = -1;
}

void LiveProgram::CloseOutput() {
    if (output_ >= 0) close(output_);
    output_ = -1;
}

ProgramRun LiveProgram::Finish(int timeoutSeconds) {
    // Closing input first lets a program that reads to end of file finish; output_ stays open, so
    // ReadLine can still return output already sent.
    CloseInput();
    ProgramRun run;
    run.status = WaitFor(pid_, timeoutSeconds);
    pid_ = -1;
    run.err = ReadFile(folder_ + "/err");
    return run;
}
