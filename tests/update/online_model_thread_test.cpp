// The online model with a counting fake fetch: one fetch per run, the poll, the forced mode that is
// never saved, the release and news the menu sees, the news marked read, and the update offer.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "update/online_model.h"
#include "update_fixture.h"
#include "wait_until.h"

namespace halvrost {
namespace {

using testing::wait_until;

// The release and news URLs are plain words that the fake fetch compares against; only the
// download prefix is the program's own.
const OnlineEndpoints endpoints{.latest_release_url = "release",
                                .news_url = "news",
                                .release_page_url = "https://page.invalid/latest",
                                .release_download_prefix = build_endpoints().release_download_prefix};

// A release document with an empty asset list and a chosen tag and page.
std::string release_json(const std::string& tag, const std::string& html_url = "https://page.invalid/r") {
    return R"({"tag_name": ")" + tag + R"(", "html_url": ")" + html_url + R"(", "assets": []})";
}

// Three messages shown until 2999, one of them only to programs of 9.0.0 and newer.
const std::string three_messages_json = R"({"news": [
  {"id": "a", "date": "2020-01-03T00:00:00Z", "expires": "2999-01-01T00:00:00Z",
   "title": {"en": "ENGLISH", "fr": "FRANCAIS", "de": "DEUTSCH"}},
  {"id": "b", "date": "2020-01-02T00:00:00Z", "expires": "2999-01-01T00:00:00Z", "title": "B"},
  {"id": "c", "date": "2020-01-01T00:00:00Z", "expires": "2999-01-01T00:00:00Z", "min_version": "9.0.0",
   "title": "C"}]})";

// A model over a configuration, saving by counting, with a fetch that counts its calls.
struct ModelBench {
    // Members are built in declaration order, so config, saves, calls and release exist before
    // model, which receives config and the save callback; checkupdates is set only after the model
    // is built.
    explicit ModelBench(std::int32_t mode, std::string port_version = "v1.96.0", std::string data_language = "US")
        : model(
              config, std::move(port_version), std::move(data_language), [this] { settings_changed(); }, endpoints) {
        config.checkupdates = mode;
    }

    // Stands in for the program's save: counts it and, when the mode is on, starts a fetch, which
    // is how switching the mode on leads to the first fetch.
    void settings_changed() {
        ++saves;
        if (model.online_mode() == 1) model.fetch_online();
    }

    // The hook copies the shared counter and the current release text, so release must be set
    // before fetch() is called; every URL other than the release URL gets the three messages.
    FetchHook fetch() {
        return [calls = calls, release = release](const std::string& url) -> std::optional<std::string> {
            ++*calls;
            if (url == endpoints.latest_release_url) return release;
            return three_messages_json;
        };
    }

    // poll_online is repeated until the model has taken a release; the assertion fails if
    // wait_until gives up first.
    void poll_until_taken() {
        ASSERT_TRUE(wait_until([&] {
            model.poll_online();
            return model.latest_release().has_value();
        }));
    }

    Config config;
    int saves = 0;
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
    std::string release = release_json("v1.97.0");
    OnlineModel model;
};

// Mode 0 blocks fetching and the question; switching to 1 saves and fetches, 0 hides the results
// without dropping them, and 1 again shows them without a second fetch: three saves and two calls
// in all.
TEST(OnlineModel, ModeOffFetchesNothingUntilTheMenuSwitchesItOnAndThenOnlyOnce) {
    ModelBench bench(0);
    bench.model.start_online(bench.fetch(), {}, false);
    EXPECT_EQ(*bench.calls, 0);
    EXPECT_FALSE(bench.model.ask_first());
    bench.model.set_online_mode(1);
    bench.poll_until_taken();
    bench.model.set_online_mode(0);
    EXPECT_EQ(bench.model.newer_release(), "");  // hidden, but kept
    EXPECT_TRUE(bench.model.news().empty());
    bench.model.set_online_mode(1);
    bench.model.poll_online();
    EXPECT_EQ(*bench.calls, 2);  // the release and the news, once
    EXPECT_EQ(bench.saves, 3);
    EXPECT_EQ(bench.config.checkupdates, 1);
    EXPECT_EQ(bench.model.newer_release(), "1.97.0");
    EXPECT_EQ(bench.model.news().size(), 2u);
}

// The first-run question needs both an unanswered mode (-1) and a fetch hook, and asking it
// fetches nothing.
TEST(OnlineModel, AsksFirstOnlyWhenItCouldGoOnline) {
    ModelBench offline(-1);
    offline.model.start_online({}, {}, false);
    EXPECT_FALSE(offline.model.has_fetch());
    EXPECT_FALSE(offline.model.ask_first());
    ModelBench unanswered(-1);
    unanswered.model.start_online(unanswered.fetch(), {}, false);
    EXPECT_TRUE(unanswered.model.ask_first());
    EXPECT_EQ(*unanswered.calls, 0);
}

// A forced mode 1 fetches at start but never reaches config: a later save keeps checkupdates at -1
// until set_online_mode records a real answer.
TEST(OnlineModel, ForcedModeIsNeverSaved) {
    ModelBench bench(-1);
    bench.model.force_online_mode(1);
    // With the last argument true the results are there right after start_online, without polling.
    bench.model.start_online(bench.fetch(), {}, true);
    EXPECT_EQ(*bench.calls, 2);
    EXPECT_EQ(bench.model.newer_release(), "1.97.0");
    EXPECT_EQ(bench.config.checkupdates, -1);
    bench.model.mark_news_read();  // saves the settings: "checkupdates" must still be unanswered
    EXPECT_EQ(bench.config.checkupdates, -1);
    bench.model.set_online_mode(0);  // the player's answer replaces the forced mode
    EXPECT_EQ(bench.model.online_mode(), 0);
    EXPECT_EQ(bench.config.checkupdates, 0);
}

// newer_release is filled only for a readable release greater than this version; the news do not
// depend on the release, and only an unreadable port version lets message c (min 9.0.0) through,
// giving 3 instead of 2.
TEST(OnlineModel, NewerNeedsModeOnAReleaseAndAGreaterVersion) {
    struct Case {
        const char* name;
        std::int32_t mode;
        const char* port;
        std::optional<std::string> release;
        const char* newer;
        std::size_t news;
    } cases[] = {
        {"greater", 1, "v1.96.0", release_json("v1.97.0"), "1.97.0", 2},
        {"equal", 1, "v1.97.0", release_json("v1.97.0"), "", 2},
        {"older", 1, "v2.0.0", release_json("v1.97.0"), "", 2},
        {"port version unreadable: news unfiltered", 1, "custom build", release_json("v1.97.0"), "", 3},
        {"release unreadable", 1, "v1.96.0", std::string("not json"), "", 2},
        {"release not fetched", 1, "v1.96.0", std::nullopt, "", 2},
    };
    for (const Case& c : cases) {
        ModelBench bench(c.mode, c.port);
        bench.release = c.release.value_or("");
        FetchHook fetch = bench.fetch();
        // bench.fetch always answers the release URL with a string, so the not-fetched case needs
        // its own hook returning no value.
        if (!c.release)
            fetch = [](const std::string& url) -> std::optional<std::string> {
                if (url == endpoints.latest_release_url) return std::nullopt;
                return three_messages_json;
            };
        bench.model.start_online(fetch, {}, true);
        EXPECT_EQ(bench.model.newer_release(), c.newer) << c.name;
        // No update offer was made, so no case may be installable.
        EXPECT_FALSE(bench.model.can_install()) << c.name;  // no offer
        EXPECT_EQ(bench.model.news().size(), c.news) << c.name;
    }
}

// The data language picks the title first; once config.language is set, the next poll rebuilds the
// list in that language, here German for every data language.
TEST(OnlineModel, NewsFollowTheReadersLanguage) {
    struct Case {
        const char* data;
        const char* title;
    } cases[] = {{"US", "ENGLISH"}, {"DE", "DEUTSCH"}, {"FR", "FRANCAIS"}};
    for (const Case& c : cases) {
        ModelBench bench(1, "v1.96.0", c.data);
        bench.model.start_online(bench.fetch(), {}, true);
        ASSERT_FALSE(bench.model.news().empty()) << c.data;
        EXPECT_EQ(bench.model.news()[0].title, c.title) << c.data;
        bench.config.language = "de";
        bench.model.poll_online();
        EXPECT_EQ(bench.model.news()[0].title, "DEUTSCH") << c.data;
    }
}

// 63 stored ids plus the three new ones make 66; the oldest two are cut to keep 64, the last being
// the third message's id.
TEST(OnlineModel, MarkNewsReadKeepsTheLast64AndSavesOnlyWhenSomethingWasAdded) {
    ModelBench bench(1, "custom");  // all three messages
    bench.model.start_online(bench.fetch(), {}, true);
    ASSERT_EQ(bench.model.news().size(), 3u);
    for (std::uint32_t id = 1; id <= 63; ++id) bench.config.newsseen.push_back(id);
    bench.model.mark_news_read();
    EXPECT_EQ(bench.saves, 1);
    ASSERT_EQ(bench.config.newsseen.size(), 64u);
    EXPECT_EQ(bench.config.newsseen.front(), 3u);  // ids 1 and 2 went
    EXPECT_EQ(bench.config.newsseen.back(), bench.model.news()[2].id);
    const NewsReadState read = bench.model.read_news();
    EXPECT_EQ(read.newsseen, bench.config.newsseen);
    // Marking again adds nothing, so no second save follows.
    bench.model.mark_news_read();
    EXPECT_EQ(bench.saves, 1);
}

// An empty html_url falls back to the endpoints' release page; the call before start_online, with
// no release and no opener yet, must open nothing.
TEST(OnlineModel, OpensTheReleasePage) {
    for (const char* html_url : {"https://page.invalid/r", ""}) {
        ModelBench bench(1);
        bench.release = release_json("v1.97.0", html_url);
        std::vector<std::string> opened;
        bench.model.open_release_page();  // nothing fetched yet
        bench.model.start_online(
            bench.fetch(), [&](const std::string& url) { opened.push_back(url); }, true);
        bench.model.open_release_page();
        const std::string expected = *html_url ? html_url : endpoints.release_page_url;
        EXPECT_EQ(opened, std::vector<std::string>{expected});
    }
}

TEST(OnlineModel, InstallsTheOfferedUpdate) {
    testing::UpdateBench update;
    ModelBench bench(1);
    bench.release = testing::read_text(update.online() / "release.json");
    bench.model.start_online(bench.fetch(), {}, true);
    EXPECT_EQ(bench.model.install_progress().phase, SelfUpdater::idle);
    // An empty package suffix means no offer, even with hooks, folder and program name given.
    bench.model.set_update_offer(update.hooks(), update.install(), sample::sample_executable_name, "", true);
    EXPECT_FALSE(bench.model.can_install());  // no suffix: no offer
    bench.model.set_update_offer(update.hooks(), update.install(), sample::sample_executable_name,
                                 sample::sample_package_suffix, true);
    ASSERT_TRUE(bench.model.can_install());
    // With the offer's last argument true the installed phase can be read right after
    // start_install.
    bench.model.start_install();
    EXPECT_EQ(bench.model.install_progress().phase, SelfUpdater::installed) << bench.model.install_progress().message;
    EXPECT_TRUE(bench.model.update_installed());
    EXPECT_EQ(testing::read_text(update.install() / sample::sample_executable_name), sample::sample_new_program);
}

// The second install is asked for while the first downloads. The first download reports progress
// only once the second has stored its package, sees the cancel then and ends its run; the second
// keeps its package until the first run has ended and cleaned up behind itself, then installs.
TEST(OnlineModel, ASecondInstallCancelsTheFirstAndInstallsFromTheBeginning) {
    testing::UpdateBench update;
    ModelBench bench(1);
    bench.release = testing::read_text(update.online() / "release.json");
    bench.model.start_online(bench.fetch(), {}, true);
    // The flags are shared_ptrs so the hooks can hold their own copies and still be read here.
    const auto first_downloading = std::make_shared<std::atomic<bool>>(false);
    const auto second_stored = std::make_shared<std::atomic<bool>>(false);
    const auto first_saw_cancel = std::make_shared<std::atomic<bool>>(false);
    // Only the first run's hooks hold the token: it expires once that run has ended.
    auto token = std::make_shared<int>(0);
    const std::weak_ptr<int> first_running = token;
    UpdateHooks first = update.hooks();
    // Moving token into this lambda makes it the only owner, so first_running expires exactly when
    // the first run's hooks are destroyed.
    first.download = [first_downloading, second_stored, first_saw_cancel, token = std::move(token)](
                         const std::string&, const std::filesystem::path&, std::uint64_t,
                         const ProgressCallback& progress) {
        *first_downloading = true;
        wait_until([&] { return second_stored->load(); });
        *first_saw_cancel = !progress(1);
        return false;
    };
    UpdateHooks second = update.hooks();
    // The second download stores the package through the bench's own download, then holds its
    // result until the first run has gone.
    second.download = [second_stored, first_running, inner = second.download](
                          const std::string& url, const std::filesystem::path& to, std::uint64_t size,
                          const ProgressCallback& progress) {
        const bool stored = inner(url, to, size, progress);
        *second_stored = true;
        wait_until([&] { return first_running.expired(); });
        return stored;
    };
    const auto offer = [&](UpdateHooks hooks) {
        bench.model.set_update_offer(std::move(hooks), update.install(), sample::sample_executable_name,
                                     sample::sample_package_suffix, false);
    };
    offer(std::move(first));
    bench.model.start_install();
    // The second offer waits until the first is inside its download, so the cancel lands mid-run.
    ASSERT_TRUE(wait_until([&] { return first_downloading->load(); }));
    offer(std::move(second));
    bench.model.start_install();
    // Waiting for installed or failed lets a failure end the wait early; the next check then shows
    // its message.
    ASSERT_TRUE(wait_until([&] {
        const std::int32_t phase = bench.model.install_progress().phase;
        return phase == SelfUpdater::installed || phase == SelfUpdater::failed;
    }));
    EXPECT_EQ(bench.model.install_progress().phase, SelfUpdater::installed) << bench.model.install_progress().message;
    EXPECT_TRUE(*first_saw_cancel);
    EXPECT_TRUE(first_running.expired());
    EXPECT_EQ(testing::read_text(update.install() / sample::sample_executable_name), sample::sample_new_program);
    // No work folder remains, so neither run left its files behind.
    EXPECT_FALSE(std::filesystem::exists(update.work()));
}

}  // namespace
}  // namespace halvrost
