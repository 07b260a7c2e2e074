// Host requests held by the machine: taken in the order they came, by path or
// by bytes and name, a file that cannot be read refused in one line with the
// request gone, and none taken in once the program was asked to end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "machine/host_request.h"
#include "machine/pc98.h"
#include "picture/picture_kind.h"
#include "picture/png_io.h"
#include "support/machine_fixture.h"
#include "support/random_picture.h"

namespace {

namespace fs = std::filesystem;

class HostRequestTest : public test::MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        directory_ = fs::temp_directory_path() /
                     ("smooth98_host_request_" + std::to_string(::getpid()) + "_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(directory_);
        fs::create_directories(directory_);
    }
    void TearDown() override {
        fs::remove_all(directory_);
        MachineTest::TearDown();
    }
    std::string path(const std::string& name) const { return directory_ / name; }
    // What one take gives, and what it wrote to standard error.
    struct Taken {
        bool taken = false;
        picture::PictureFile file;
        std::string error;
    };
    Taken take() {
        Taken t;
        testing::internal::CaptureStderr();
        t.taken = pc98().take_host_picture(t.file);
        t.error = testing::internal::GetCapturedStderr();
        return t;
    }

    fs::path directory_;
};

TEST_F(HostRequestTest, RequestsAreTakenInTheOrderTheyCame) {
    const picture::Picture first = test::random_picture(1);
    const picture::Picture second = test::random_picture(2);
    std::string error;
    ASSERT_TRUE(picture::write_png(path("first.png"), first, error)) << error;
    EXPECT_FALSE(pc98().host_request_pending());

    pc98().push_host_request(machine::open_file_request(path("first.png")));
    pc98().push_host_request(machine::open_bytes_request(
        "second.frm", std::vector<uint8_t>(second.planes.begin(), second.planes.begin() + 64000)));
    EXPECT_TRUE(pc98().host_request_pending());

    Taken a = take();
    ASSERT_TRUE(a.taken);
    EXPECT_EQ(a.error, "");
    EXPECT_EQ(a.file.kind, picture::PictureKind::png);
    EXPECT_EQ(a.file.picture.planes, first.planes);
    EXPECT_EQ(a.file.picture.palette, first.palette);
    EXPECT_TRUE(pc98().host_request_pending());

    Taken b = take();
    ASSERT_TRUE(b.taken);
    EXPECT_EQ(b.file.kind, picture::PictureKind::frame);
    EXPECT_EQ(b.file.plane_bytes_given, 64000u);
    EXPECT_TRUE(std::equal(second.planes.begin(), second.planes.begin() + 64000,
                           b.file.picture.planes.begin()));
    EXPECT_FALSE(pc98().host_request_pending());

    Taken none = take();
    EXPECT_FALSE(none.taken);
    EXPECT_EQ(none.error, "") << "nothing pending is no failure";
}

TEST_F(HostRequestTest, AFileThatCannotBeReadIsRefusedInOneLineAndTheRequestIsGone) {
    std::ofstream(path("text.png")) << "not a picture";
    fs::create_directory(path("folder.frm"));
    const struct {
        machine::HostRequest request;
        std::string line;
    } cases[] = {
        {machine::open_file_request(path("missing.png")),
         "pc98: cannot load " + path("missing.png") + ": No such file or directory\n"},
        {machine::open_file_request(path("folder.frm")),
         "pc98: cannot load " + path("folder.frm") + ": is a directory\n"},
        {machine::open_bytes_request("empty.frm", {}),
         "pc98: cannot load empty.frm: is empty, not a frame file\n"},
        {machine::open_bytes_request("long.frm", std::vector<uint8_t>(128001, 1)),
         "pc98: cannot load long.frm: longer than a frame file (128000 bytes)\n"},
        // A name with a newline still gives one line.
        {machine::open_bytes_request("two\nlines.frm", {}),
         "pc98: cannot load two\\x0Alines.frm: is empty, not a frame file\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request.name);
        pc98().push_host_request(c.request);
        Taken t = take();
        EXPECT_FALSE(t.taken);
        EXPECT_EQ(t.error, c.line);
        EXPECT_EQ("pc98: " + pc98().notice().text + "\n", c.line) << "the window's notice too";
        EXPECT_FALSE(pc98().host_request_pending());
    }
    pc98().push_host_request(machine::open_file_request(path("text.png")));
    Taken t = take();
    EXPECT_FALSE(t.taken);
    EXPECT_EQ(t.error.rfind("pc98: cannot load " + path("text.png") + ": not a readable PNG (", 0),
              0u)
        << t.error;
    EXPECT_EQ(std::count(t.error.begin(), t.error.end(), '\n'), 1);
}

TEST_F(HostRequestTest, NoneIsTakenInOnceTheEndWasAsked) {
    pc98().push_host_request(machine::open_bytes_request("a.frm", {1, 2, 3}));
    pc98().request_end(0);
    pc98().push_host_request(machine::open_bytes_request("b.frm", {4, 5, 6}));
    Taken a = take();
    ASSERT_TRUE(a.taken) << "what came before the request to end is still there";
    EXPECT_EQ(a.file.plane_bytes_given, 3u);
    EXPECT_FALSE(pc98().host_request_pending());
}

}  // namespace
