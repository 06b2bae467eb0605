// Fetching a URL through the window: link drops and the one-shot timer, the
// download panel with its progress and cancel button, the controls that
// rest during a download, and the picture view's whole download.  The
// network is replaced by the fake platform's fetch, except in one test that
// downloads from a server on 127.0.0.1.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <fstream>

#include "app/download_panel.h"
#include "app/main_window.h"
#include "app/picture_view.h"
#include "app/thumbnail_panel.h"
#include "app/row_model.h"
#include "app_fixtures.h"
#include "core/text.h"
#include "support/http_server.h"

namespace varnel::app {
namespace {

const char* const kUrl = "http://pics.example/dir/photo.jpg";

// The fake platform's analysis always returns the sample rows with zoom enabled, so the zoom
// button has a result to act on. The window starts with no arguments, so nothing is fetched or
// analysed before a test begins.
class FetchTest : public ::testing::Test {
protected:
    FetchTest() : platform_(std::make_shared<test::FakePlatform>()) {
        platform_->Result = [](const AnalysisRequest&) {
            AnalysisResult r;
            r.Rows = test::SampleRows();
            r.ZoomEnabled = true;
            return r;
        };
        window_ = std::make_unique<MainWindow>(QStringList{}, platform_);
    }
    // Lets the event loop run until `done` holds (at most two seconds).
    static bool RunUntil(const std::function<bool()>& done) {
        // Waits at most 200 rounds of 10 ms. The condition is checked once more after the loop, so
        // a condition met during the last wait still counts.
        for (int i = 0; i < 200 && !done(); ++i) QTest::qWait(10);
        return done();
    }
    // Drags `data` over the window and drops it; true when accepted.
    bool Drop(QMimeData& data) {
        // The drop is sent only if the enter event was accepted, which is the order Qt uses to
        // deliver a drag. A refused entry returns false without any drop.
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window_.get(), &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window_.get(), &drop);
        return drop.isAccepted();
    }
    // Writes `bytes` into the fetched file, as a download would.
    static void Write(const std::string& path, const std::vector<uint8_t>& bytes, bool append = false) {
        // When append is false the file is truncated, so Write(path, {}) leaves an empty file.
        std::ofstream out(path, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // The controls a download disables.
    std::vector<std::pair<QString, bool>> ControlStates() const {
        std::vector<std::pair<QString, bool>> states;
        // Takes every top-level menu, the five named actions and the panel. Each state is paired
        // with its name, so a failed comparison shows which control differs.
        for (QAction* menu : window_->menuBar()->actions()) states.emplace_back(menu->text(), menu->isEnabled());
        for (const char* caption : {"開く", "ファイルを開く(&O)...", "URLを開く(&U)", "すべてコピー", "省略表示"})
            states.emplace_back(caption, window_->Action(caption)->isEnabled());
        states.emplace_back("panel", window_->Panel()->isEnabled());
        return states;
    }

    // Members are built in declaration order, so the fresh settings exist before the window reads
    // them, and the window is destroyed before the settings.
    test::FreshSettings store_;
    std::shared_ptr<test::FakePlatform> platform_;
    std::unique_ptr<MainWindow> window_;
};

TEST_F(FetchTest, ADroppedLinkWaitsForTheTimerThenIsFetchedAndAnalysed) {
    MainWindow& w = *window_;
    QMimeData data;
    data.setUrls({QUrl(kUrl)});
    ASSERT_TRUE(Drop(data));
    // A drop only records the URL and starts the timer. Nothing is fetched until the event loop
    // runs.
    EXPECT_EQ(w.PendingURL(), kUrl);
    EXPECT_TRUE(w.InternetTimer()->isActive());
    EXPECT_TRUE(platform_->Fetches.empty());
    EXPECT_TRUE(platform_->Requests.empty());

    // The analysis request comes after the fetch, so waiting for it also covers the download.
    ASSERT_TRUE(RunUntil([&] { return !platform_->Requests.empty(); }));
    ASSERT_EQ(platform_->Fetches.size(), 1u);
    EXPECT_EQ(platform_->Fetches[0].Url, kUrl);
    EXPECT_EQ(platform_->Fetches[0].Path, w.TempFileName().toStdString());
    EXPECT_EQ(platform_->Fetches[0].Mode, FetchMode::Header);
    const AnalysisRequest& request = platform_->Requests[0];
    EXPECT_TRUE(request.InternetMode);
    EXPECT_EQ(request.FileText, kUrl);
    // The analysis opens the temporary file, while the URL remains the text that is shown.
    EXPECT_EQ(request.OpenPath, w.TempFileName().toStdString());
    EXPECT_TRUE(w.InternetMode());
    EXPECT_EQ(w.FileText(), kUrl);
    EXPECT_EQ(w.windowTitle(), QString("Varnel - ") + kUrl);
    EXPECT_FALSE(w.InternetTimer()->isActive());

    // A re-analysis reads the temporary file again without fetching.
    w.MShowMinClick();
    // The second request comes without a second fetch.
    EXPECT_EQ(platform_->Requests.size(), 2u);
    EXPECT_EQ(platform_->Fetches.size(), 1u);
    EXPECT_TRUE(platform_->Requests[1].InternetMode);
}

TEST_F(FetchTest, DropsCarryLinksAsUrlListsOrText) {
    struct Case {
        QList<QUrl> Urls;
        const char* Text;
        const char* Link;
    };
    for (const Case& c : {
             // The https link wins over the ftp one. Text gives its first line, trimmed, only if
             // it starts with a lowercase http or https scheme. The ftp-only list, a link placed
             // after other words, and a capitalised scheme all give an empty link.
             Case{{QUrl("ftp://a.example/x.jpg"), QUrl("https://b.example/y.jpg")}, "", "https://b.example/y.jpg"},
             Case{{}, "http://c.example/z.jpg\nA title", "http://c.example/z.jpg"},
             Case{{}, "  https://d.example/ ", "https://d.example/"},
             Case{{QUrl("ftp://a.example/x.jpg")}, "", ""},
             Case{{}, "look at http://e.example/", ""},
             Case{{}, "HTTP://F.EXAMPLE/", ""},
         }) {
        EXPECT_EQ(DroppedLink(c.Urls, c.Text), c.Link) << c.Text;
    }

    // Text that is no link is taken on entry (its content is read only at
    // the drop) and then refused.
    QMimeData words;
    words.setText("hello");
    EXPECT_FALSE(Drop(words));
    QMimeData link;
    link.setText("https://d.example/p.jpg");
    EXPECT_TRUE(Drop(link));
    EXPECT_EQ(window_->PendingURL(), "https://d.example/p.jpg");
}

TEST_F(FetchTest, TheDownloadPanelCoversTheListAndTheControlsRest) {
    MainWindow& w = *window_;
    const auto before = ControlStates();
    for (const auto& [what, enabled] : before) EXPECT_TRUE(enabled) << what.toStdString();

    std::vector<std::pair<QString, bool>> during;
    std::vector<std::pair<QString, int>> shown;  // status and bar after each call
    bool panelShown = false;
    // The action runs inside the fetch, so panelShown and during record the window's state while
    // the download is still running.
    platform_->FetchAction = [&](const test::FakePlatform::FetchCall&, const FetchProgress& progress) {
        panelShown = w.ClientPage() == w.Download();
        during = ControlStates();
        auto report = [&] {
            shown.emplace_back(w.Download()->StatusLabel()->text(), w.Download()->Progress()->value());
        };
        // Recorded before any progress call, this first entry shows the panel already reading
        // "Connecting.." with the bar at 0.
        report();  // as the download starts
        for (auto [total, text] : {std::pair<int64_t, const char*>{0, "Connecting.."},
                                   {2048, "2 KB Loaded."},
                                   {32767, "32 KB Loaded."},
                                   {40960, "40 KB Loaded."}}) {
            // Returning true lets the download go on, because nothing was cancelled.
            EXPECT_TRUE(progress(text, total, 32768));
            report();
        }
        return FetchResult{true, false, 40960, {}};
    };
    w.DropURLTarget1Drop(kUrl);
    ASSERT_TRUE(RunUntil([&] { return !platform_->Requests.empty(); }));

    EXPECT_TRUE(panelShown);
    for (const auto& [what, enabled] : during) EXPECT_FALSE(enabled) << what.toStdString();
    // The bar follows the total only while it stays below the maximum.
    const std::vector<std::pair<QString, int>> expected = {
        {"Connecting..", 0}, {"Connecting..", 0}, {"2 KB Loaded.", 2048}, {"32 KB Loaded.", 32767},
        {"40 KB Loaded.", 32767}};
    // At 40960 the total is past the maximum of 32768, so the bar keeps the 32767 from the
    // previous call.
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(w.ClientPage(), w.List());
    // After the fetch, each control is back in the same state it had before the download.
    EXPECT_EQ(ControlStates(), before);
    EXPECT_FALSE(w.Action("マピオンで地図を表示(&M)")->isEnabled());  // disabled before, and still
    EXPECT_FALSE(w.Fetching());
    EXPECT_EQ(w.Download()->CancelButton()->text(), "キャンセル");
    EXPECT_EQ(w.Download()->CancelButton()->toolTip(), "ダウンロードキャンセル");
    EXPECT_TRUE(w.Download()->CancelButton()->autoRaise());
}

TEST_F(FetchTest, CancelStopsTheDownloadAndThePartialDataAreAnalysed) {
    MainWindow& w = *window_;
    std::vector<bool> answers;
    bool press = true;  // the first download only
    platform_->FetchAction = [&](const test::FakePlatform::FetchCall& call, const FetchProgress& progress) {
        Write(call.Path, {});
        int64_t total = 0;
        for (int chunk = 0; chunk < 10; ++chunk) {
            Write(call.Path, std::vector<uint8_t>(1024, uint8_t(chunk)), true);
            total += 1024;
            // The click happens in the third chunk before its progress call, so that call is the
            // first to return false. This gives answers true, true, false and 3 × 1024 = 3072
            // bytes in the file.
            if (chunk == 2 && press) w.Download()->CancelButton()->click();
            answers.push_back(progress("", total, 32768));
            if (!answers.back()) return FetchResult{true, true, total, {}};
        }
        return FetchResult{true, false, total, {}};
    };
    w.DropURLTarget1Drop(kUrl);
    ASSERT_TRUE(RunUntil([&] { return !platform_->Requests.empty(); }));
    EXPECT_EQ(answers, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(test::ReadBytes(w.TempFileName()).size(), 3072u);
    EXPECT_EQ(w.ClientPage(), w.List());
    // The cut-short file is still analysed as an internet request.
    EXPECT_TRUE(platform_->Requests[0].InternetMode);

    // The next download starts uncancelled.
    answers.clear();
    press = false;
    // A URL given to OpenLocalFile is fetched before the call returns, with no timer, so answers
    // can be checked right after it. All ten answers are true, so the cancel from the first
    // download was cleared.
    w.OpenLocalFile("http://pics.example/other.jpg");
    EXPECT_EQ(answers.size(), 10u);
    EXPECT_EQ(answers.back(), true);
}

TEST_F(FetchTest, ASecondUrlOrFileDuringADownloadIsIgnored) {
    MainWindow& w = *window_;
    platform_->AcceptUrl = true;
    // Every way of opening something is tried while a fetch is running. AcceptUrl would accept a
    // URL dialog, so a dialog count of 0 shows that none was opened.
    platform_->FetchAction = [&](const test::FakePlatform::FetchCall&, const FetchProgress& progress) {
        w.DropURLTarget1Drop("http://second.example/2.jpg");
        QMimeData data;
        data.setUrls({QUrl("http://third.example/3.jpg")});
        Drop(data);
        w.URLU1Click();
        w.OpenLocalFile("/pics/local.jpg");
        w.Button2Click();
        w.ZoomButtonClick();
        // The wait is longer than the timer's 50 ms delay, so a queued second URL would have had
        // time to start.
        QTest::qWait(120);  // longer than the timer's delay
        EXPECT_TRUE(progress("1 KB Loaded.", 1024, 32768));
        return FetchResult{true, false, 1024, {}};
    };
    w.DropURLTarget1Drop(kUrl);
    ASSERT_TRUE(RunUntil([&] { return !platform_->Requests.empty(); }));
    QTest::qWait(120);
    EXPECT_EQ(platform_->Fetches.size(), 1u);
    EXPECT_EQ(platform_->UrlDialogs, 0);
    // The pending URL was not replaced by the later drops.
    EXPECT_EQ(w.PendingURL(), kUrl);
    EXPECT_FALSE(w.InternetTimer()->isActive());
    ASSERT_EQ(platform_->Requests.size(), 1u);
    EXPECT_EQ(platform_->Requests[0].FileText, kUrl);
    // The zoom click during the download did not open the picture view.
    EXPECT_FALSE(w.PictureShowing());
}

TEST_F(FetchTest, ClosingTheWindowDuringADownloadCancelsIt) {
    MainWindow& w = *window_;
    w.show();
    bool answer = true;
    platform_->FetchAction = [&](const test::FakePlatform::FetchCall&, const FetchProgress& progress) {
        // Closing the window while the fetch runs makes the next progress call return false.
        w.close();
        answer = progress("1 KB Loaded.", 1024, 32768);
        return FetchResult{true, true, 1024, {}};
    };
    w.DropURLTarget1Drop(kUrl);
    // Both conditions are awaited because no analysis follows the close, so there is no request to
    // wait for.
    ASSERT_TRUE(RunUntil([&] { return !platform_->Fetches.empty() && !w.Fetching(); }));
    EXPECT_FALSE(answer);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(platform_->Requests.empty());  // nothing analysed after it
    // The closing window still stored complete window settings.
    EXPECT_TRUE(LoadSettings().Window.Complete());
}

TEST_F(FetchTest, AUrlArgumentIsFetchedBeforeItsAnalysis) {
    platform_->Fetches.clear();
    // Both counts are checked right after construction, so a URL argument is fetched and analysed
    // inside the constructor.
    auto w = std::make_unique<MainWindow>(QStringList{"https://pics.example/a.jpg"}, platform_);
    ASSERT_EQ(platform_->Fetches.size(), 1u);
    EXPECT_EQ(platform_->Fetches[0].Url, "https://pics.example/a.jpg");
    EXPECT_EQ(platform_->Fetches[0].Mode, FetchMode::Header);
    ASSERT_EQ(platform_->Requests.size(), 1u);
    EXPECT_TRUE(platform_->Requests[0].InternetMode);
    EXPECT_EQ(w->windowTitle(), "Varnel - https://pics.example/a.jpg");
    // In internet mode the position text is "--".
    EXPECT_EQ(w->PositionText(), "--");
}

TEST_F(FetchTest, ThePictureViewDownloadsTheWholePictureOnce) {
    MainWindow& w = *window_;
    const auto picture = test::MakeJpeg(64, 48);
    bool panelShown = false;
    platform_->FetchAction = [&](const test::FakePlatform::FetchCall& call, const FetchProgress& progress) {
        const bool full = call.Mode == FetchMode::Full;
        // The panel is checked only for the full download started from the picture view.
        if (full) panelShown = w.ClientPage() == w.Download();
        // A header download brings only the beginning.
        Write(call.Path, full ? picture : std::vector<uint8_t>(picture.begin(), picture.begin() + 200));
        // The fake reports 200 bytes even for the full download. The file itself, not the reported
        // total, is what is read afterwards.
        progress("", 200, 32768);
        return FetchResult{true, false, 200, {}};
    };
    w.DropURLTarget1Drop(kUrl);
    ASSERT_TRUE(RunUntil([&] { return !platform_->Requests.empty(); }));
    // Opening the picture view needs the whole picture, so it starts a second fetch in Full mode,
    // which replaces the 200-byte head in the temporary file.
    w.ZoomButtonClick();
    ASSERT_EQ(platform_->Fetches.size(), 2u);
    EXPECT_EQ(platform_->Fetches[1].Mode, FetchMode::Full);
    EXPECT_EQ(platform_->Fetches[1].Url, kUrl);
    EXPECT_TRUE(panelShown);
    EXPECT_TRUE(w.PictureShowing());
    EXPECT_EQ(w.Picture()->NaturalSize(), QSize(64, 48));
    EXPECT_EQ(test::ReadBytes(w.TempFileName()), picture);

    w.ZoomButtonClick();  // back to the list
    // Leaving the view and opening it again does not fetch a third time.
    w.ZoomButtonClick();  // the picture is kept
    EXPECT_EQ(platform_->Fetches.size(), 2u);
    // A re-analysis reads the whole file without fetching.
    w.MShowMinClick();
    EXPECT_EQ(platform_->Fetches.size(), 2u);
    EXPECT_EQ(platform_->Requests.size(), 2u);
}

TEST(FetchWithoutTempFile, SaysSoAndFetchesNothing) {
    test::FreshSettings store;
    // isNull tells an unset TMPDIR apart from one set to an empty value, so the original state can
    // be restored exactly.
    const QByteArray previous = qgetenv("TMPDIR");
    qputenv("TMPDIR", "/nonexistent/varnel-no-such-folder");
    auto platform = std::make_shared<test::FakePlatform>();
    auto w = std::make_unique<MainWindow>(QStringList{}, platform);
    if (previous.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", previous);
    // The temporary file name is fixed when the window is built, so TMPDIR needs to point nowhere
    // only during construction. It is restored at once so that later tests are not affected.
    ASSERT_TRUE(w->TempFileName().isEmpty());

    w->DropURLTarget1Drop(kUrl);
    // The message comes only after the timer fires, so the loop waits for it.
    for (int i = 0; i < 200 && platform->Messages.isEmpty(); ++i) QTest::qWait(10);
    ASSERT_EQ(platform->Messages.size(), 1);
    EXPECT_FALSE(platform->Messages[0].isEmpty());
    EXPECT_TRUE(platform->Fetches.empty());
    EXPECT_TRUE(platform->Requests.empty());
    EXPECT_FALSE(w->InternetMode());
    // The failed attempt leaves the window out of internet mode and leaves the panel enabled.
    EXPECT_TRUE(w->Panel()->isEnabled());
}

TEST(FetchOverLoopback, AUrlIsDownloadedAnalysedAndShown) {
    // The desktop's own download and analysis, from a local server.
    test::FreshSettings store;
    const auto picture = test::MakeJpeg(640, 480);
    // More than two 1024-byte chunks, so the header download, which stops after the first chunk,
    // is clearly shorter than the whole picture.
    ASSERT_GT(picture.size(), 2048u);
    test::HttpServer server(picture);
    // The real Platform is used here, so the download and analysis go through the actual network
    // code.
    MainWindow w(QStringList{}, std::make_shared<Platform>());
    const QString url = QString::fromStdString(server.Url("/photo.jpg"));
    w.DropURLTarget1Drop(url);
    // Waits up to five seconds for the analysis to fill the model.
    for (int i = 0; i < 500 && w.Model()->Rows().empty(); ++i) QTest::qWait(10);

    // The header download stops with the chunk that holds the frame header.
    EXPECT_EQ(test::ReadBytes(w.TempFileName()), std::vector<uint8_t>(picture.begin(), picture.begin() + 1024));
    ASSERT_FALSE(w.Model()->Rows().empty());
    // The generated JPEG has no Exif data, so the last row is the not-found message.
    EXPECT_EQ(w.Model()->Rows().back().Info, Sj("Exif情報が見つかりません"));
    EXPECT_EQ(w.windowTitle(), "Varnel - " + url);
    EXPECT_EQ(w.ClientPage(), w.List());

    // The zoom click downloads the rest, after which the file holds the whole picture.
    w.ZoomButtonClick();
    EXPECT_EQ(test::ReadBytes(w.TempFileName()), picture);
    EXPECT_EQ(w.Picture()->NaturalSize(), QSize(640, 480));
    EXPECT_TRUE(w.PictureShowing());
}

TEST(FetchOverLoopback, TheWindowStaysLiveAndCancelEndsAStalledDownload) {
    // A server that stops answering in one phase: the window keeps handling
    // its events meanwhile, and the cancel button ends the download there
    // (not the time-out); what arrived is analysed.
    using Phase = test::StallingServer::Phase;
    test::FreshSettings store;
    const auto picture = test::MakeJpeg(640, 480);
    const std::vector<uint8_t> head(picture.begin(), picture.begin() + 600);  // before the frame header
    // Each phase gets its own server and window, so a stall in one phase does not carry over to
    // the next.
    for (Phase phase : {Phase::Connect, Phase::FirstByte, Phase::Body}) {
        SCOPED_TRACE(static_cast<int>(phase));
        test::StallingServer server(phase, head);
        MainWindow w(QStringList{}, std::make_shared<Platform>());
        w.show();
        int ticks = 0;      // timer events handled while the download runs
        bool stalledWhenCancelled = false;
        QTimer watch;
        watch.setInterval(10);
        // Every tick counted while fetching shows that the event loop keeps running during the
        // download. After ten ticks, about 100 ms, and once the server has reached its phase, the
        // handler records whether the server is stalling and clicks cancel. Once
        // stalledWhenCancelled is true, the handler stops clicking.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!w.Fetching()) return;
            ++ticks;
            if (ticks >= 10 && !stalledWhenCancelled && server.Reached()) {
                stalledWhenCancelled = server.Stalling();
                w.Download()->CancelButton()->click();
            }
        });
        watch.start();
        w.DropURLTarget1Drop(QString::fromStdString(server.Url("/stalled.jpg")));
        // Waits up to three seconds for the rows from the cut-short download.
        for (int i = 0; i < 300 && w.Model()->Rows().empty(); ++i) QTest::qWait(10);

        EXPECT_TRUE(stalledWhenCancelled);
        // The server is still stalling after the wait, so the download ended on the cancel and not
        // on a time-out.
        EXPECT_TRUE(server.Stalling());  // it ended on the cancel
        EXPECT_FALSE(w.Fetching());
        EXPECT_EQ(w.ClientPage(), w.List());
        // The open-file action is enabled again after the cancelled download.
        EXPECT_TRUE(w.Action("ファイルを開く(&O)...")->isEnabled());
        // A header download keeps whole chunks only: nothing of the 600 bytes.
        EXPECT_TRUE(test::ReadBytes(w.TempFileName()).empty());
        ASSERT_FALSE(w.Model()->Rows().empty());  // the partial data were analysed
    }
}

}  // namespace
}  // namespace varnel::app
