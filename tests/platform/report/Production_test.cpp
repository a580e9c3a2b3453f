// Productions watched page by page: the observer hears of every page and
// a cancel stops at a page boundary with ProductionCancelled; the PDF file
// replaces the target only when the whole report is written (a cancel, a
// failing handler, a sink failing half-way, a write the file system
// refuses); a viewer deleted under its own production stops it without
// touching freed memory.
#include "ReportTestSupport.h"

#include "platform/report/MemoryPipeline.h"
#include "platform/report/PdfDevice.h"
#include "platform/report/ProductionCancelled.h"
#include "platform/report/ProductionObserver.h"
#include "platform/report/ReportViewer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include <functional>
#include <stdexcept>
#include <vector>

using namespace report;
using namespace reporttest;

namespace {

// 30 numbered rows of 5 mm on pages whose body holds ten of them: rows
// 1-10 on page 1, 11-20 on page 2, 21-30 on page 3.
struct ThreePages {
    MemoryPipeline rows{{"V"}};
    Report r{"three"};
    int rowsPrinted = 0;
    int failAtRow = 0;  // the detail handler throws on this row; 0: never
    ThreePages()
    {
        for (int i = 1; i <= 30; ++i)
            rows.addRow({num(i)});
        r.page.height = 50 + 2 * 6.35;
        r.setPipeline(&rows);
        r.detail = Band("d", 5);
        r.detail.add(Element::dbText("v", "V").at(0, 0.5).size(10, 4).align(Align::Right).format("0"));
        r.detail.onBeforePrint([this](Band &) {
            if (++rowsPrinted == failAtRow)
                throw std::runtime_error("the connection was lost");
        });
    }
};

// Records the pages it hears of and asks to stop after page cancelAt.
struct Recorder : ProductionObserver {
    int cancelAt = 0;
    std::vector<int> seen;
    std::function<void(int)> onPage;
    void pageFinished(int pagesDone) override
    {
        seen.push_back(pagesDone);
        if (onPage)
            onPage(pagesDone);
    }
    bool cancelRequested() const override { return cancelAt > 0 && seen.size() >= size_t(cancelAt); }
};

struct EndCounter : PageCollector {
    int ends = 0;
    void end() override { ++ends; }
};

TEST(Production, ObserverHearsEveryPageAndACancelStopsAtThatPageBoundary)
{
    ThreePages t;
    EndCounter all;
    Recorder watch;
    EXPECT_EQ(t.r.produce(all, &watch), 3);
    EXPECT_EQ(watch.seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(all.ends, 1);

    ThreePages c;
    EndCounter part;
    Recorder stop;
    stop.cancelAt = 2;
    EXPECT_THROW(c.r.produce(part, &stop), ProductionCancelled);
    EXPECT_EQ(stop.seen, (std::vector<int>{1, 2}));
    // Page 2 is whole (rows 11-20), page 3 never begun, the sink not ended.
    ASSERT_EQ(part.pages.size(), 2u);
    EXPECT_EQ(part.texts(2).front(), QStringLiteral("11"));
    EXPECT_EQ(part.texts(2).back(), QStringLiteral("20"));
    EXPECT_EQ(c.rowsPrinted, 21);  // row 21 opened the break to page 3
    EXPECT_EQ(part.ends, 0);
}

// The PDF at the target is replaced only by a whole report: a cancel or a
// failure at any point leaves the file that was there (or none), and no
// temporary file beside it.
TEST(Production, PdfFileIsReplacedOnlyByAWholeReport)
{
    struct Case {
        const char *name;
        bool previous;
        int cancelAt;
        int failAtRow;
        bool cancelled;  // else a failure
    };
    const Case cases[] = {
        {"cancel after page 2 of 3", true, 2, 0, true},
        {"cancel after the last page", true, 3, 0, true},
        {"band handler fails on page 2", true, 0, 15, false},
        {"band handler fails, no file before", false, 0, 15, false},
    };
    const QByteArray before = "%PDF-1.4 the report of last month\n";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString target = dir.filePath("relatorio.pdf");
        if (c.previous) {
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(before);
        }
        ThreePages t;
        t.failAtRow = c.failAtRow;
        t.r.deviceType = "PDFFile";
        t.r.textFileName = target;
        Recorder watch;
        watch.cancelAt = c.cancelAt;
        bool cancelled = false, failed = false;
        try {
            t.r.print(&watch);
        } catch (const ProductionCancelled &) {
            cancelled = true;
        } catch (const std::runtime_error &) {
            failed = true;
        }
        EXPECT_EQ(cancelled, c.cancelled);
        EXPECT_EQ(failed, !c.cancelled);
        EXPECT_FALSE(watch.seen.empty());  // it did write pages before it stopped
        const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        if (c.previous) {
            EXPECT_EQ(left, QStringList{"relatorio.pdf"});
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), before);
        } else {
            EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
        }
    }

    // A whole report replaces the file, with every page, and leaves nothing
    // else; the observer heard of each page.
    QTemporaryDir dir;
    const QString target = dir.filePath("relatorio.pdf");
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    ThreePages t;
    Recorder watch;
    t.r.deviceType = "PDFFile";
    t.r.textFileName = target;
    t.r.print(&watch);
    EXPECT_EQ(watch.seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"relatorio.pdf"});
    QProcess text;
    text.start("pdftotext", {"-layout", target, "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages[2].split(u'\n', Qt::SkipEmptyParts).front().trimmed(), QStringLiteral("21"));
}

// The PDF device behind a sink that fails on page N, as a device whose
// medium goes away half-way would.
class FailingAtPage : public PageSink {
public:
    FailingAtPage(const QString &file, int failAt) : pdf_(file), failAt_(failAt) {}
    void begin(std::shared_ptr<DocumentResources> r) override { pdf_.begin(std::move(r)); }
    void addPage(const Page &p) override
    {
        if (p.number == failAt_)
            throw std::runtime_error("the device failed");
        pdf_.addPage(p);
    }
    void end() override { pdf_.end(); }

private:
    PdfDevice pdf_;
    int failAt_;
};

// The file system refuses to let a file grow past `bytes` while it lives
// (a full disk or a quota, as the writer sees it): writes fail with EFBIG.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Without this the process would be killed instead of the write
        // failing.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST(Production, AFailureHalfWayLeavesThePreviousFileByteForByte)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("relatorio.pdf");
    // The previous file: a whole report of 30 rows.
    {
        ThreePages t;
        t.r.deviceType = "PDFFile";
        t.r.textFileName = target;
        t.r.print();
    }
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    ASSERT_TRUE(before.startsWith("%PDF-"));
    ASSERT_EQ(qpdfCheck(target), QString());

    struct Case {
        const char *name;
        std::function<void(Report &)> produce;
    };
    const Case cases[] = {
        {"a sink that fails at page 2",
         [&](Report &r) {
             FailingAtPage sink(target, 2);
             r.produce(sink);
         }},
        // The writer's last bytes reach the disk as its buffer is flushed:
        // a failure there must not rename a truncated file over the target.
        {"the file system refuses writes past 2 KB",
         [&](Report &r) {
             r.deviceType = "PDFFile";
             r.textFileName = target;
             FileSizeLimit limit(2048);
             r.print();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ThreePages t;
        EXPECT_THROW(c.produce(t.r), std::runtime_error);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"relatorio.pdf"});
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before);
        f.close();
    }
}

TEST(Production, PdfFileInAFolderThatDoesNotExistFailsAndWritesNothing)
{
    QTemporaryDir dir;
    ThreePages t;
    t.r.deviceType = "PDFFile";
    t.r.textFileName = dir.filePath("no/such/folder/relatorio.pdf");
    EXPECT_THROW(t.r.print(), std::runtime_error);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST(Production, AViewerDeletedUnderItsProductionStopsIt)
{
    ThreePages t;
    auto *viewer = new ReportViewer;
    viewer->setReport(&t.r);
    Recorder watch;
    watch.onPage = [&](int pagesDone) {
        if (pagesDone == 2)
            delete viewer;
    };
    EXPECT_THROW(viewer->generate(&watch), ProductionCancelled);
    EXPECT_EQ(watch.seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(t.r.viewer(), nullptr);
}

}  // namespace
