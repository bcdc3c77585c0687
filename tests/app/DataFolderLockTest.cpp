/*
 * Checks that one process at a time can hold a data folder. A forked child takes the lock and the
 * parent tries for it, first while the child lives and again after it is killed. Two pipes keep
 * the steps in order.
 */
#include "app/common/DataFolderLock.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using drenchwick::app::DataFolderLock;
namespace fs = std::filesystem;

TEST(DataFolderLockTest, OneProcessAtATimeAndTheLockGoesWithTheProcess) {
    const fs::path dir = fs::temp_directory_path() / ("drenchwick-lock-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    int toChild[2], toParent[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(toParent), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child only reports through the pipe, since GoogleTest checks made here would not
        // reach the parent's results.
        DataFolderLock lock(dir.string());
        char c = lock.State() == DataFolderLock::Status::Held ? 'h' : 'n';
        (void)::write(toParent[1], &c, 1);
        (void)::read(toChild[0], &c, 1); // hold it until told to end
        ::_exit(0);
    }
    char c = 0;
    // Waits for the child's report, so the second attempt cannot come before the first lock.
    ASSERT_EQ(::read(toParent[0], &c, 1), 1);
    ASSERT_EQ(c, 'h');
    {
        DataFolderLock second(dir.string());
        EXPECT_EQ(second.State(), DataFolderLock::Status::InUse);
        EXPECT_NE(second.Problem().find(dir.string()), std::string::npos) << second.Problem();
        EXPECT_NE(second.Problem().find(std::to_string(child)), std::string::npos) << "names the holder";
    }
    ::kill(child, SIGKILL); // a killed holder lets go too
    ::waitpid(child, nullptr, 0);
    // The child was killed and reaped before this, so no destructor of its lock ran; the folder
    // must be free all the same.
    DataFolderLock after(dir.string());
    EXPECT_EQ(after.State(), DataFolderLock::Status::Held);
    fs::remove_all(dir);
}
