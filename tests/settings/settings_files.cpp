/*
 * Runs a test's work as an unprivileged user, and opens folders to all users. As root, the work
 * runs in a forked child that drops to the user "nobody", and the parent reads the child's answer
 * from its exit status. Anyone else runs the work in place.
 */
#include "settings_files.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace settings::testing_files {

namespace {

// Exit status that tells the parent the child could not become nobody. It differs from the work's
// own 0 and 1.
constexpr int kNoOrdinaryUser = 2;

bool becomeNobody() {
    const passwd *nobody = ::getpwnam("nobody");
    // Groups go first, then the gid, then the uid, because after setuid the process may no longer
    // change the others.
    return nobody != nullptr && ::setgroups(0, nullptr) == 0 && ::setgid(nobody->pw_gid) == 0 &&
           ::setuid(nobody->pw_uid) == 0;
}

}  // namespace

std::optional<bool> asOrdinaryUser(const std::function<bool()> &work) {
    if (::geteuid() != 0) return work();
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        // _exit: the child must not run the test framework's or anyone's exit handlers.
        if (!becomeNobody()) ::_exit(kNoOrdinaryUser);
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    // A child killed by a signal, or a failed wait, counts as a failed answer rather than a skip.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return false;
    if (WEXITSTATUS(status) == kNoOrdinaryUser) return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

void openToOthers(const QString &folder) {
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner | QFile::ReadGroup |
                                                  QFile::WriteGroup | QFile::ExeGroup |
                                                  QFile::ReadOther | QFile::WriteOther |
                                                  QFile::ExeOther));
}

}  // namespace settings::testing_files
