// --check-online and --install-update against the loopback server: what they print on standard
// output and standard error, and their exit codes.
#include <gtest/gtest.h>

#include <sstream>

#include "support/loopback_server.h"
#include "update/online_commands.h"
#include "update_fixture.h"

namespace halvrost {
namespace {

namespace fs = std::filesystem;
using testing::read_text;
using testing::ScriptedResponse;

// Two unexpired messages: a has English and French titles but no German one, b one title for every
// language; the check test expects the German block to fall back to a's English title.
const std::string two_messages_json = R"({"news": [
  {"id": "a", "date": "2020-01-03T00:00:00Z", "expires": "2999-01-01T00:00:00Z",
   "title": {"en": "ENGLISH", "fr": "FRANCAIS"}},
  {"id": "b", "date": "2020-01-02T00:00:00Z", "expires": "2999-01-01T00:00:00Z", "title": "B"}]})";

// Fixture for both commands: a loopback server, an update bench whose download prefix is that
// server's /download/ path, and endpoints that point every URL at the server.
class OnlineCommands : public ::testing::Test {
protected:
    // server_ is declared before bench_, so it is already built when its URL is handed to the
    // bench; swapping the two members would break this.
    OnlineCommands() : bench_(server_.url("/download/")) {
        endpoints_ = {.latest_release_url = server_.url("/latest.json"),
                      .news_url = server_.url("/news.json"),
                      .release_page_url = server_.url("/page"),
                      .release_download_prefix = server_.url("/download/")};
        for (const auto& entry : fs::directory_iterator(bench_.online()))
            server_.script(
                "/download/" + std::string(sample::sample_release_tag) + "/" + entry.path().filename().string(),
                {.body = read_text(entry.path())});
    }
    // A body is served as the answer; no body scripts a 404, which the commands report as not
    // fetched.
    void serve(const std::string& path, std::optional<std::string> body) {
        server_.script(path, body ? ScriptedResponse{.body = *body} : ScriptedResponse{.status = 404});
    }
    void serve_release(const std::string& file) { serve("/latest.json", read_text(bench_.online() / file)); }

    testing::LoopbackServer server_;
    testing::UpdateBench bench_;
    OnlineEndpoints endpoints_;
    std::ostringstream out_, err_;
};

TEST_F(OnlineCommands, CheckPrintsTheReleaseAndTheNewsOfEachLanguage) {
    const std::string news_blocks =
        "news (en): 2\n  03.01.2020  ENGLISH\n  02.01.2020  B\n"
        "news (fr): 2\n  03.01.2020  FRANCAIS\n  02.01.2020  B\n"
        "news (de): 2\n  03.01.2020  ENGLISH\n  02.01.2020  B\n";
    // 1.97.0 is newer than this version v1.96.0, so the line ends with the menu note; an older
    // release prints no such note.
    const std::string release_line =
        "latest release: 1.97.0 (https://releases.halvrost.invalid/v1.97.0) - newer, the menu tells it\n";
    // Exit code 1 follows a failed fetch of either document, while an unreadable release answer
    // still exits 0.
    struct Case {
        const char* name;
        std::optional<std::string> release;
        std::optional<std::string> news;
        std::string output;
        int code;
    } cases[] = {
        {"both", read_text(bench_.online() / "release.json"), two_messages_json, release_line + news_blocks, 0},
        {"release not fetched", std::nullopt, two_messages_json, "latest release: could not be fetched\n" + news_blocks,
         1},
        {"release unreadable", std::string("<html>"), two_messages_json,
         "latest release: unreadable answer\n" + news_blocks, 0},
        {"older release", R"({"tag_name": "v1.0.0", "html_url": "h", "assets": []})", std::nullopt,
         "latest release: 1.0.0 (h)\nnews: could not be fetched\n", 1},
    };
    for (const Case& c : cases) {
        serve("/latest.json", c.release);
        serve("/news.json", c.news);
        std::ostringstream out;
        EXPECT_EQ(print_online_check(out, endpoints_), c.code) << c.name;
        EXPECT_EQ(out.str(), "this version: v1.96.0\n" + c.output) << c.name;
    }
}

// Without endpoints the check uses the built-in ones; both fetches are expected to fail here,
// giving exit code 1 and no news blocks.
TEST_F(OnlineCommands, CheckWithTheBuiltInPlaceholdersFailsFast) {
    std::ostringstream out;
    EXPECT_EQ(print_online_check(out), 1);
    EXPECT_EQ(out.str(), "this version: v1.96.0\nlatest release: could not be fetched\nnews: could not be fetched\n");
}

// The first poll may already see the download done: only the last phase's line is certain.
TEST_F(OnlineCommands, InstallReplacesTheProgramAndReportsEachPhase) {
    serve_release("release.json");
    const std::string exe = sample::sample_executable_name;
    EXPECT_EQ(install_update(bench_.install(), exe, out_, err_, endpoints_), 0) << err_.str();
    const std::string out = out_.str();
    // The header names the version, folder and replaced program; progress then rewrites its line
    // with a carriage return, so the first phase line starts right after the newline.
    EXPECT_TRUE(out.starts_with("installing 1.97.0 into " + bench_.install().string() + " (replacing " + exe +
                                ")\n\rphase "))
        << out;
    // Phase 3 must reach the full size of the package with the sample suffix, e.g. "phase 3: N / N
    // bytes" for a package of N bytes.
    const auto size =
        std::to_string(fs::file_size(bench_.online() / sample::sample_package_name(sample::sample_package_suffix)));
    EXPECT_NE(out.find("\rphase 3: " + size + " / " + size + " bytes   "), std::string::npos) << out;
    EXPECT_TRUE(out.ends_with("\ndone: the old files are kept as .old, listed in .update-backup.txt\n")) << out;
    EXPECT_EQ(err_.str(), "");
    // The installed program now holds the new text, and the backup list named in the done line
    // exists.
    EXPECT_EQ(read_text(bench_.install() / exe), sample::sample_new_program);
    EXPECT_TRUE(fs::exists(bench_.install() / ".update-backup.txt"));
}

// Every case returns 1 and leaves the old program in place; of the three, only the missing-program
// case writes to out and to the process's standard error.
TEST_F(OnlineCommands, InstallRefusalsAndFailures) {
    struct Case {
        const char* name;
        std::optional<std::string> release_file;
        std::string executable;
        std::string out_end;
        std::string err;
        std::string stderr_line;
    } cases[] = {
        {"no release", std::nullopt, sample::sample_executable_name, "", "cannot read the latest release\n", ""},
        {"no package for this system", "release-tag-capital-v.json", sample::sample_executable_name, "",
         "release 2.0.1 has no package for this system\n", ""},
        {"program not in the package", "release.json", "other-name", "\nfailed (4): the package holds no other-name\n",
         "", "update failed: the package holds no other-name\n"},
    };
    for (const Case& c : cases) {
        if (c.release_file)
            serve_release(*c.release_file);
        else
            serve("/latest.json", std::nullopt);
        std::ostringstream out, err;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(install_update(bench_.install(), c.executable, out, err, endpoints_), 1) << c.name;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.stderr_line) << c.name;
        EXPECT_TRUE(out.str().ends_with(c.out_end)) << c.name << ": " << out.str();
        // ends_with with an empty suffix always holds, so an empty out_end demands an entirely
        // empty out instead.
        if (c.out_end.empty()) { EXPECT_EQ(out.str(), "") << c.name; }
        EXPECT_EQ(err.str(), c.err) << c.name;
        EXPECT_EQ(read_text(bench_.install() / sample::sample_executable_name), testing::old_program) << c.name;
    }
}

}  // namespace
}  // namespace halvrost
