// Runs a program as a separate process with a given standard input, and collects its
// standard output, standard error and exit status.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ProgramRun {
    int status = -1;  // the exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
};

// `outputPath`, when given, receives standard output instead (e.g. "/dev/full"). A program
// still running after `timeoutSeconds` is killed (status -1).
ProgramRun RunProgram(const std::string &program, const std::vector<std::string> &args,
                      std::string_view input = {}, const std::string &outputPath = {},
                      int timeoutSeconds = 60);

// A program run with pipes to its standard input and from its standard output, to see what it
// writes while its input is still open. Standard error goes to a file, read by Finish.
class LiveProgram {
public:
    // With `ignoreBrokenPipe` the program starts with SIGPIPE ignored (a write to a closed pipe
    // then fails with EPIPE instead of killing it).
    LiveProgram(const std::string &program, const std::vector<std::string> &args,
                bool ignoreBrokenPipe = false);
    ~LiveProgram();
    LiveProgram(const LiveProgram &) = delete;
    LiveProgram &operator=(const LiveProgram &) = delete;

    void Send(std::string_view text);
    // The next line of its output without the line break; "<timeout>" when none is whole
    // within `timeoutMs`, "<end>" when the output ended.
    std::string ReadLine(int timeoutMs = 5000);
    void CloseInput();
    void CloseOutput();
    // Waits at most `timeoutSeconds` for the end (then kills it): its status and standard error.
    ProgramRun Finish(int timeoutSeconds = 10);

private:
    std::string folder_;
    int input_ = -1, output_ = -1;
    int pid_ = -1;
    std::string pending_;  // output read but not yet returned as a line
};

// A file in a fresh folder of its own, removed with the folder when the object goes.
class TempFile {
public:
    explicit TempFile(std::string_view contents);
    ~TempFile();
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;
    const std::string &Path() const { return path_; }

private:
    std::string folder_;
    std::string path_;
};
