#ifndef LORE_TEST_CHILDPROCESS_H
#define LORE_TEST_CHILDPROCESS_H

// Runs a piece of a test in a forked child process, for limits and user
// switches that must not touch the test process itself. The child runs only
// `body` and leaves with its return value, without running destructors.

#include <sys/types.h>

#include <functional>

namespace LoreTest {

constexpr int childSetupFailed = 99;

// The exit code of `body` run in a child, or -1 when the child did not exit
// normally (killed by a signal, or fork failed).
int runInChild(const std::function<int()> &body);

// In a child: files may grow to at most `bytes` (a full disk as a process
// sees it). Writes past the limit fail with EFBIG instead of raising SIGXFSZ.
bool limitFileSize(long long bytes);

// In a child running as root: become `uid`/`gid` for good, with no
// supplementary groups.
bool becomeUser(uid_t uid, gid_t gid);

} // namespace LoreTest

#endif // LORE_TEST_CHILDPROCESS_H
