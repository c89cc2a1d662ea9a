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

// `outputPath`, when given, receives standard output instead (e.g. "/dev/full").
ProgramRun RunProgram(const std::string &program, const std::vector<std::string> &args,
                      std::string_view input = {}, const std::string &outputPath = {});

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
