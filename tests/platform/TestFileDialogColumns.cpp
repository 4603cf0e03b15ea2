/*
 * Checks that the file dialogs shown by Prompts::current() for opening and saving fit on the
 * primary screen and show each column of their list whole, in English and in four Qt translations.
 * The prompt calls run a modal loop, so whenShown() starts a timer chain beforehand that finds the
 * visible QFileDialog, measures it and rejects it so the prompt returns. Measurements go into
 * locals and are asserted only after the prompt call returns.
 */
#include "DialogPrompts.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <QtTest>

#include <functional>

// The real prompts' file dialog shows every column of its list whole, in every language.
class TestFileDialogColumns : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void columnsShownWhole_data();
    void columnsShownWhole();

private:
    QTemporaryDir m_folder;
};

namespace {

QFileDialog* shownDialog()
{
    // Returns the first visible QFileDialog among the top-level widgets, or null while none is
    // shown.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Runs `inside` on the file dialog once it shows, then closes it.
void whenShown(const std::function<void(QFileDialog&)>& inside, bool* seen, int triesLeft = 500)
{
    // Retries every 10 ms, up to 500 times, leaving seen false if the dialog never appears; the
    // callback runs inside the prompt's modal loop, and rejecting the dialog lets the prompt
    // return.
    QTimer::singleShot(10, qApp, [=] {
        QFileDialog* dialog = shownDialog();
        if (!dialog) {
            if (triesLeft > 0)
                whenShown(inside, seen, triesLeft - 1);
            return;
        }
        *seen = true;
        inside(*dialog);
        dialog->reject();
    });
}

} // namespace

void TestFileDialogColumns::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // A long name, a large file (sparse) and types of several kinds.
    const struct {
        const char* name;
        qint64 size;
    } files[] = {{"IK1ABC_ZOLH_2026-12-17_activation.ADI", 1200},
                 {"credits.xlsx", qint64(987) * 1024 * 1024 + 654321},
                 {"Kestrelog-user-guide.pdf", 345678}};
    for (const auto& made : files) {
        QFile file(m_folder.filePath(QString::fromLatin1(made.name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A folder is added below, so the list has four rows: three files and one folder.
        QVERIFY(file.resize(made.size));
    }
    QVERIFY(QDir(m_folder.path()).mkdir(QStringLiteral("DataFiles")));
}

void TestFileDialogColumns::columnsShownWhole_data()
{
    QTest::addColumn<QString>("language"); // Qt's translation; empty for English
    QTest::addColumn<bool>("save");
    for (const char* language : {"", "it", "fr", "es", "de"}) {
        // The empty entry loads no translation, and its rows are named "en".
        QTest::addRow("open %s", *language ? language : "en") << QString::fromLatin1(language) << false;
        QTest::addRow("save %s", *language ? language : "en") << QString::fromLatin1(language) << true;
    }
}

void TestFileDialogColumns::columnsShownWhole()
{
    QFETCH(QString, language);
    QFETCH(bool, save);
    QTranslator qt;
    if (!language.isEmpty()) {
        // Qt's own translation sets the headings and type names, which change the widths the
        // columns need.
        QVERIFY(qt.load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        QCoreApplication::installTranslator(&qt);
    }
    bool seen = false;
    QStringList cut;
    QRect shown;
    whenShown(
        [&](QFileDialog& dialog) {
            // The list is found by its object name within the dialog.
            auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
            QVERIFY(view && view->isVisible());
            QAbstractItemModel* model = view->model();
            // The folder is listed in the background, so wait until all four entries are in.
            QTRY_COMPARE(model->rowCount(view->rootIndex()), 4);
            // The sizes and types come in the background: wait until every row has its type.
            QTRY_VERIFY([&] {
                for (int row = 0; row < 4; ++row)
                    if (model->index(row, 2, view->rootIndex()).data().toString().isEmpty())
                        return false;
                return true;
            }());
            QCoreApplication::processEvents();
            QHeaderView* header = view->header();
            const int inside = view->viewport()->width();
            for (int column = 0; column < 4; ++column) {
                const QString heading = model->headerData(column, Qt::Horizontal).toString();
                // The name takes what is left, at least 20 characters; the others their own.
                int needs = column == 0 ? 20 * view->fontMetrics().averageCharWidth() : header->sectionSizeHint(column);
                for (int row = 0; column > 0 && row < 4; ++row)
                    needs = std::max(needs, view->sizeHintForIndex(model->index(row, column, view->rootIndex())).width());
                if (header->sectionSize(column) < needs
                    || header->sectionViewportPosition(column) + header->sectionSize(column) > inside)
                    cut << QStringLiteral("%1 (%2 of %3)").arg(heading).arg(header->sectionSize(column)).arg(needs);
            }
            // The frame geometry includes the window frame and is checked against the primary
            // screen's available area.
            shown = dialog.frameGeometry();
        },
        &seen);
    const QString start = m_folder.path();
    if (save)
        Prompts::current().saveFile(QStringLiteral("Export"), m_folder.filePath(QStringLiteral("log.adi")), {});
    else
        Prompts::current().openFile(QStringLiteral("Import"), start, {});
    // Removed after the prompt returns, before any check can end the test early.
    QCoreApplication::removeTranslator(&qt);
    QVERIFY(seen);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    QVERIFY2(QGuiApplication::primaryScreen()->availableGeometry().contains(shown),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
}

QTEST_MAIN(TestFileDialogColumns)
#include "TestFileDialogColumns.moc"
