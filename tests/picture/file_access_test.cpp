// The rules every reader and writer of the programs follows: what is not a
// regular file is refused without waiting, and a write keeps what is at its
// target (links, mode, owner) or refuses it and leaves it alone.
#include "picture/file_access.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

class FileAccessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        directory_ = fs::temp_directory_path() /
                     ("smooth98-files-" + std::to_string(getpid()) + "-" +
                      testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(directory_);
        fs::create_directories(directory_);
    }
    void TearDown() override { fs::remove_all(directory_); }

    std::string path(const std::string& name) const { return directory_ / name; }
    void put(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary) << text;
    }
    std::string contents(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> listing() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(directory_))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    bool write(const std::string& name, const std::string& text, std::string& error) const {
        return picture::write_file_replacing(
            path(name), reinterpret_cast<const uint8_t*>(text.data()), text.size(), error);
    }
    struct stat status_of(const std::string& name) const {
        struct stat status {};
        EXPECT_EQ(lstat(path(name).c_str(), &status), 0) << name;
        return status;
    }

    fs::path directory_;
};

// What each kind of file a reader may be given turns into.
TEST_F(FileAccessTest, ReadersRefuseWhatIsNotARegularFileWithoutWaiting) {
    fs::create_directory(path("dir"));
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0644), 0);
    put("file", "contents");
    struct Case {
        std::string path;
        std::string error;  // empty: read
    };
    const Case cases[] = {
        {path("dir"), path("dir") + ": is a directory"},
        {path("fifo"), path("fifo") + ": is a FIFO, not a regular file"},
        {"/dev/null", "/dev/null: is a device, not a regular file"},
        {path("missing"), path("missing") + ": No such file or directory"},
        {path("file/below"), path("file/below") + ": Not a directory"},
        {path("file"), ""},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes;
        std::string error;
        const bool read = picture::read_file(c.path, 100, bytes, error);
        EXPECT_EQ(read, c.error.empty()) << c.path;
        EXPECT_EQ(read ? std::string(bytes.begin(), bytes.end()) : error,
                  read ? "contents" : c.error);
        std::FILE* file = picture::open_for_reading(c.path, error);
        EXPECT_EQ(file != nullptr, c.error.empty()) << c.path;
        if (file) std::fclose(file);
    }
}

// Root reads a file whatever its mode, so as root the read is made by a child
// that gave up root first.
TEST_F(FileAccessTest, AnUnreadableFileIsRefusedWithTheSystemsReason) {
    put("secret", "x");
    fs::permissions(path("secret"), fs::perms::none);
    const std::string expected = path("secret") + ": Permission denied";
    auto refused = [&] {
        std::vector<uint8_t> bytes;
        std::string error;
        return !picture::read_file(path("secret"), 10, bytes, error) && error == expected;
    };
    if (geteuid() != 0) {
        EXPECT_TRUE(refused());
        return;
    }
    constexpr uid_t nobody = 65534;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool dropped = setgid(nobody) == 0 && setuid(nobody) == 0;
        _exit(!dropped ? 2 : refused() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: could not give up root";
}

TEST_F(FileAccessTest, ReadFileStopsAtItsLimitAndTheOpenedFileBlocksAgain) {
    put("long", std::string(200000, 'a') + "b");
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(picture::read_file(path("long"), 200001, bytes, error));
    EXPECT_EQ(bytes.size(), 200001u);
    EXPECT_EQ(bytes.back(), 'b');
    ASSERT_TRUE(picture::read_file(path("long"), 3, bytes, error));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "aaa");

    std::FILE* file = picture::open_for_reading(path("long"), error);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(fcntl(fileno(file), F_GETFL) & O_NONBLOCK, 0);
    std::fclose(file);
}

TEST_F(FileAccessTest, APngIsKnownByItsSignatureWhateverItsName) {
    put("picture.frm", std::string("\x89PNG\r\n\x1a\n", 8) + "rest");
    put("frame.png", std::string(128000, '\0'));
    put("short", "\x89PN");
    EXPECT_TRUE(picture::starts_as_png(path("picture.frm")));
    EXPECT_FALSE(picture::starts_as_png(path("frame.png")));
    EXPECT_FALSE(picture::starts_as_png(path("short")));
    EXPECT_FALSE(picture::starts_as_png(path("missing")));
    EXPECT_FALSE(picture::starts_as_png(directory_));
}

TEST_F(FileAccessTest, ASymbolicLinkIsFollowedAndItsTargetWritten) {
    fs::create_directory(path("real"));
    put("real/settings", "old");
    fs::create_symlink("real/settings", path("relative"));
    fs::create_symlink(path("relative"), path("chain"));
    fs::create_symlink("real/new", path("dangling"));
    std::string error;
    ASSERT_TRUE(write("chain", "new", error)) << error;
    EXPECT_EQ(contents("real/settings"), "new");
    EXPECT_TRUE(fs::is_symlink(path("relative")));
    EXPECT_TRUE(fs::is_symlink(path("chain")));
    ASSERT_TRUE(write("dangling", "made", error)) << error;
    EXPECT_TRUE(fs::is_symlink(path("dangling")));
    EXPECT_EQ(contents("real/new"), "made");
    EXPECT_EQ(listing(), (std::vector<std::string>{"chain", "dangling", "real", "relative"}));

    fs::create_symlink("loop", path("loop"));
    EXPECT_FALSE(write("loop", "x", error));
    EXPECT_EQ(error, path("loop") + ": Too many levels of symbolic links");
}

TEST_F(FileAccessTest, AHardLinkedFileIsWrittenInPlaceAndStaysOneFile) {
    put("one", "old contents, longer than the new");
    fs::create_hard_link(path("one"), path("two"));
    const ino_t inode = status_of("one").st_ino;
    std::string error;
    ASSERT_TRUE(write("two", "new", error)) << error;
    EXPECT_EQ(contents("one"), "new");
    EXPECT_EQ(contents("two"), "new");
    EXPECT_EQ(status_of("one").st_ino, inode);
    EXPECT_EQ(status_of("two").st_nlink, 2u);
    EXPECT_EQ(listing(), (std::vector<std::string>{"one", "two"}));
}

TEST_F(FileAccessTest, AReplacedFileKeepsItsModeAndOwner) {
    put("private", "old");
    chmod(path("private").c_str(), 0600);
    const bool root = geteuid() == 0;
    constexpr uid_t someone = 65534;
    if (root) {
        ASSERT_EQ(chown(path("private").c_str(), someone, someone), 0);
    }
    const ino_t inode = status_of("private").st_ino;
    std::string error;
    ASSERT_TRUE(write("private", "new", error)) << error;
    EXPECT_EQ(contents("private"), "new");
    EXPECT_NE(status_of("private").st_ino, inode);  // renamed over it, not torn in place
    EXPECT_EQ(status_of("private").st_mode & 07777, 0600u);
    if (root) {
        EXPECT_EQ(status_of("private").st_uid, someone);
    }

    const mode_t mask = umask(022);
    umask(mask);
    ASSERT_TRUE(write("fresh", "x", error)) << error;
    EXPECT_EQ(status_of("fresh").st_mode & 07777, 0666u & ~mask);
    EXPECT_EQ(listing(), (std::vector<std::string>{"fresh", "private"}));
}

// A target that is no regular file, or read-only, is refused and left as it is.
TEST_F(FileAccessTest, TargetsAWriteMayNotReplaceAreRefusedAndKept) {
    fs::create_directory(path("dir"));
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0644), 0);
    put("readonly", "kept");
    chmod(path("readonly").c_str(), 0444);
    fs::create_symlink("readonly", path("link-to-readonly"));
    struct Case {
        std::string name;
        std::string error;
        mode_t kind;
    };
    std::vector<Case> cases = {
        {"dir", path("dir") + ": is a directory", S_IFDIR},
        {"fifo", path("fifo") + ": is a FIFO, not a regular file", S_IFIFO},
        {"readonly", path("readonly") + ": is read-only", S_IFREG},
        {"link-to-readonly", path("link-to-readonly") + ": is read-only", S_IFLNK},
    };
    // A device node of our own, where the process may make one.
    if (mknod(path("device").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        cases.push_back({"device", path("device") + ": is a device, not a regular file", S_IFCHR});
    }
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(write(c.name, "new", error)) << c.name;
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(status_of(c.name).st_mode & S_IFMT, c.kind) << c.name;
    }
    EXPECT_EQ(contents("readonly"), "kept");
    EXPECT_EQ(listing().size(), cases.size());
}

TEST_F(FileAccessTest, AFailedWriteLeavesTheTargetAndNothingBeside) {
    put("picture", "old");
    std::string error;
    const bool written = picture::replace_file(
        path("picture"),
        [](std::FILE* file, std::string& why) {
            std::fputs("half", file);
            why = "encoder gave up";
            return false;
        },
        error);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, "encoder gave up");
    EXPECT_EQ(contents("picture"), "old");
    EXPECT_EQ(listing(), std::vector<std::string>{"picture"});

    EXPECT_FALSE(write("missing/x", "new", error));
    EXPECT_EQ(error, path("missing/x") + ": No such file or directory");
}

// A new file has no name until it is whole: the directory shows nothing of
// it while it is written, then the file with the mode of a new file; a
// failed write, or a process ended in the middle of one, leaves no name.
TEST_F(FileAccessTest, ANewFileHasNoNameUntilItIsWhole) {
    std::vector<std::string> while_written = {"not looked at"};
    std::string error;
    ASSERT_TRUE(picture::replace_file(
        path("new"),
        [&](std::FILE* file, std::string&) {
            std::fputs("whole", file);
            while_written = listing();
            return true;
        },
        error))
        << error;
    EXPECT_EQ(while_written, std::vector<std::string>{});
    EXPECT_EQ(contents("new"), "whole");
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(status_of("new").st_mode & 07777, 0666 & ~mask);

    EXPECT_FALSE(picture::replace_file(
        path("failed"), [](std::FILE*, std::string& why) { return why = "gave up", false; },
        error));
    EXPECT_EQ(error, "gave up");
    const pid_t child = fork();
    if (child == 0) {
        picture::replace_file(
            path("ended"),
            [](std::FILE* file, std::string&) {
                std::fputs("half", file);
                std::fflush(file);
                _exit(3);
                return true;
            },
            error);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(listing(), std::vector<std::string>{"new"});
}

// A file that has the name the temporary would take is someone else's: the
// replacement takes another name beside the target and leaves it as it is.
TEST_F(FileAccessTest, AReplacementGoesAroundAFileWithItsTemporarysName) {
    put("picture", "old");
    const std::string taken = "picture.new-" + std::to_string(getpid());
    put(taken, "someone else's");
    std::string error;
    ASSERT_TRUE(write("picture", "new", error)) << error;
    EXPECT_EQ(contents("picture"), "new");
    EXPECT_EQ(contents(taken), "someone else's");
    EXPECT_EQ(listing(), (std::vector<std::string>{"picture", taken}));
}

// What the handler of a signal does for a process ended in the middle of a
// write: the half-written temporary goes and the old target stays; once a
// write is over there is nothing left to remove.
void remove_and_end(int) {
    picture::remove_unfinished_temporary();
    _exit(3);
}

TEST_F(FileAccessTest, AProcessEndedWhileItWritesLeavesNothingBeside) {
    put("picture", "old");
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGTERM, remove_and_end);
        std::string error;
        picture::replace_file(
            path("picture"),
            [](std::FILE* file, std::string&) {
                std::fputs("half", file);
                std::fflush(file);
                raise(SIGTERM);
                return true;
            },
            error);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(contents("picture"), "old");
    EXPECT_EQ(listing(), std::vector<std::string>{"picture"});

    std::string error;
    ASSERT_TRUE(write("picture", "new", error)) << error;
    const std::string same_name = "picture.new-" + std::to_string(getpid());
    put(same_name, "someone else's");
    picture::remove_unfinished_temporary();
    EXPECT_EQ(contents(same_name), "someone else's");
}

}  // namespace
