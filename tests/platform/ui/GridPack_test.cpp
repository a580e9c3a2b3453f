// Grid pack: deferred initialisation in order, finalisation in reverse; the
// localizer's file, present, absent and unreadable.
#include "platform/ui/GridLocalizer.h"
#include "platform/ui/GridPack.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

// Registration only queues the units, and nothing runs until initialize(). Initialisers then run
// in registration order and finalisers in reverse. Unit C has a null initialiser, so it adds
// nothing at start, but its finaliser still runs.
TEST(GridPack, InitialisesInOrderAndFinalisesInReverse)
{
    // The lambdas capture log by reference, so every initialiser and finaliser appends to this one
    // list.
    QStringList log;
    ui::GridPack::registerUnit([&]() { log << "init A"; }, [&]() { log << "fin A"; });
    ui::GridPack::registerUnit([&]() { log << "init B"; }, [&]() { log << "fin B"; });
    ui::GridPack::registerUnit(nullptr, [&]() { log << "fin C"; });
    EXPECT_TRUE(log.isEmpty());  // deferred until initialize()
    EXPECT_FALSE(ui::GridPack::initialized());
    ui::GridPack::initialize();
    EXPECT_TRUE(ui::GridPack::initialized());
    EXPECT_EQ(log, (QStringList{"init A", "init B"}));
    // Finalisers run in reverse of registration (C, B, A), and C's runs even though it never
    // initialised.
    ui::GridPack::finalize();
    EXPECT_FALSE(ui::GridPack::initialized());
    EXPECT_EQ(log, (QStringList{"init A", "init B", "fin C", "fin B", "fin A"}));
    // The first finalize() used up the registered units, so this call adds nothing and log keeps
    // its 2 init and 3 fin entries.
    ui::GridPack::finalize();  // nothing left to finalise
    EXPECT_EQ(log.size(), 5);
}

namespace {
// Writes content under the localizer's fixed file name inside dir and returns that path. f closes
// when it leaves scope, so the bytes are on disk before the localizer opens the file.
QString writeFile(const QTemporaryDir &dir, const QByteArray &content)
{
    const QString path = QDir(dir.path()).filePath(QStringLiteral("traducaodevexpress.ini"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}
}  // namespace

// With three languages listed under [Languages], the entry at index 1 (here Portuguese) is the one
// selected. Its section supplies text() values.
TEST(GridLocalizer, SelectsTheSecondLanguageOfTheFile)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir,
                                   "; grid texts\n"
                                   "[Languages]\n0=English\n1=Portuguese\n2=Spanish\n"
                                   "[English]\nGroupByBox=Drag a column header here\n"
                                   "[Portuguese]\nGroupByBox=Arraste um cabeçalho de coluna aqui\n"
                                   "[Spanish]\nGroupByBox=Arrastre un encabezado aquí\n");
    ui::GridLocalizer localizer;
    EXPECT_TRUE(localizer.loadIfPresent(path));
    EXPECT_TRUE(localizer.active());
    EXPECT_EQ(localizer.languages(), (QStringList{"English", "Portuguese", "Spanish"}));
    EXPECT_EQ(localizer.selectedLanguage(), QStringLiteral("Portuguese"));
    EXPECT_EQ(localizer.text("GroupByBox", "x"), QStringLiteral("Arraste um cabeçalho de coluna aqui"));
    // A key found in no section returns the caller's fallback, given as the second argument.
    EXPECT_EQ(localizer.text("Unknown", "built-in"), QStringLiteral("built-in"));
}

// When [Languages] has a single entry, there is no index 1, and that one language is still used.
TEST(GridLocalizer, WithOneLanguageThatOneIsUsed)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "[Languages]\n0=Portuguese\n[Portuguese]\nFooter=Rodapé\n");
    ui::GridLocalizer localizer;
    EXPECT_TRUE(localizer.loadIfPresent(path));
    EXPECT_EQ(localizer.text("Footer", "Footer"), QStringLiteral("Rodapé"));
}

// A missing file is not an error: loadIfPresent returns false and text() keeps returning the
// built-in fallback.
TEST(GridLocalizer, AbsentFileLeavesItInactiveWithoutError)
{
    QTemporaryDir dir;
    ui::GridLocalizer localizer;
    EXPECT_FALSE(localizer.loadIfPresent(QDir(dir.path()).filePath(QStringLiteral("traducaodevexpress.ini"))));
    EXPECT_FALSE(localizer.active());
    EXPECT_EQ(localizer.text("Footer", "Footer"), QStringLiteral("Footer"));
}

// Two failures both throw std::runtime_error and leave the localizer inactive: a directory where
// the file should be, and a line without an equals sign.
TEST(GridLocalizer, AFileThatCannotBeReadThrowsAndStaysInactive)
{
    QTemporaryDir dir;
    // A folder of that name exists but cannot be read as a file.
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("traducaodevexpress.ini"));
    QDir().mkpath(folder);
    ui::GridLocalizer localizer;
    EXPECT_THROW(localizer.loadIfPresent(folder), std::runtime_error);
    EXPECT_FALSE(localizer.active());

    QTemporaryDir other;
    const QString broken = writeFile(other, "[Languages]\n0=Portuguese\nthis line has no equals sign\n");
    // The same localizer is reused after the first throw, so a failed load must still allow
    // another attempt.
    EXPECT_THROW(localizer.loadIfPresent(broken), std::runtime_error);
    EXPECT_FALSE(localizer.active());
}

TEST(GridLocalizer, DefaultPathIsNextToTheExecutable)
{
    // Only the file name suffix is checked, because the directory depends on where the test binary
    // lives.
    EXPECT_TRUE(ui::GridLocalizer::defaultFilePath().endsWith(QStringLiteral("/traducaodevexpress.ini")));
}
