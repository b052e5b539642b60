#include "AdvOpenTestSupport.h"
#include "support/ModalDialogs.h"
#include "support/Pictures.h"
#include "support/QtPrinters.h"
#include "support/UserInput.h"

#include "libs/advancedopen/favorites/DlgFavoriteModify.h"
#include "libs/advancedopen/folderindex/DlgUpdateDataBase.h"
#include "libs/advancedopen/folderindex/LcTargetFolders.h"
#include "libs/advancedopen/window/DlgFilelist.h"
#include "libs/advancedopen/window/DlgProgress.h"
#include "libs/advancedopen/window/KeywordHistory.h"
#include "libs/advancedopen/window/PeriodCtrl.h"
#include "libs/advancedopen/window/PeriodRules.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using namespace vnadvopen;

const QTime DayStart(0, 0, 0);
const QTime DayEnd(23, 59, 59);

// A period control in a zone with daylight saving.
class PeriodControl : public ::testing::Test {
protected:
    void Choose(std::uint32_t type)
    {
        for (int i = 0; i < period.TypeCombo()->count(); ++i)
            if (period.TypeCombo()->itemData(i).value<std::uint32_t>() == type)
                period.TypeCombo()->setCurrentIndex(i);
        ASSERT_EQ(period.GetPeriodType(), type);
    }
    QDate Today() const { return PeriodRules::LocalDate(QDateTime::currentSecsSinceEpoch()); }

    aotest::PinnedTimeZone zone{"Europe/Berlin"};
    aotest::FakeHost host;
    PeriodCtrl period{nullptr, &host};
};

TEST_F(PeriodControl, TheTypesCountsAndPickers)
{
    EXPECT_EQ(period.GetPeriodType(), 0u);
    EXPECT_EQ(period.GetStart(), -1);
    EXPECT_EQ(period.GetEnd(), -1);
    EXPECT_TRUE(period.Count()->isHidden());
    EXPECT_EQ(period.GetCount(), 1);

    // The last 7 days up to today; a count of 0 shows 1 and starts today.
    Choose(5);
    period.Count()->setValue(7);
    EXPECT_EQ(period.StartDate()->date(), Today().addDays(-6));
    EXPECT_EQ(period.StartTime()->time(), DayStart);
    EXPECT_EQ(period.EndDate()->date(), Today());
    EXPECT_EQ(period.EndTime()->time(), DayEnd);
    EXPECT_FALSE(period.StartDate()->isEnabled());
    period.Count()->setValue(0);
    EXPECT_EQ(period.Count()->value(), 1);
    EXPECT_EQ(period.StartDate()->date(), Today());

    // Months: 250 shows 100 and starts 99 months back on the first.
    Choose(6);
    period.Count()->setValue(250);
    EXPECT_EQ(period.Count()->value(), 100);
    const QDate first(Today().year(), Today().month(), 1);
    EXPECT_EQ(period.StartDate()->date(), first.addMonths(-99));
    EXPECT_EQ(period.EndDate()->date(), QDate(Today().year(), Today().month(), Today().daysInMonth()));

    // Days from a start date: 3 days from the 30th of a 31-day month end on the 1st; the end
    // follows the start.
    Choose(2);
    EXPECT_TRUE(period.StartDate()->isEnabled());
    EXPECT_FALSE(period.EndDate()->isEnabled());
    period.Count()->setValue(3);
    period.StartDate()->setDate(QDate(2024, 10, 30));
    EXPECT_EQ(period.EndDate()->date(), QDate(2024, 11, 1));
    EXPECT_EQ(period.EndTime()->time(), DayEnd);
    period.StartDate()->setDate(QDate(2024, 10, 1));
    EXPECT_EQ(period.EndDate()->date(), QDate(2024, 10, 3));

    // The pickers end with 2037: the bounds stay 32-bit numbers.
    Choose(1);
    period.EndDate()->setDate(QDate(2099, 1, 1));
    EXPECT_EQ(period.EndDate()->date(), QDate(PeriodCtrl::LastYear, 12, 31));
    EXPECT_LE(period.GetEnd(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(PeriodControl, PuttingAPeriodBack)
{
    // A range across the spring change reads back as stored, with and without a host offset.
    const std::int64_t start = QDateTime(QDate(2024, 3, 31), QTime(1, 30), Qt::UTC).toSecsSinceEpoch();
    const std::int64_t end = QDateTime(QDate(2024, 3, 31), QTime(2, 30), Qt::UTC).toSecsSinceEpoch();
    for (int offset : {3600, 0}) {
        host.timeOffset = offset;
        period.SetPeriod(1, 1, start, end);
        EXPECT_EQ(period.GetStart(), start) << offset;
        EXPECT_EQ(period.GetEnd(), end) << offset;
    }

    // Type 1 with bounds of 0 and -1 keeps the pickers; count 0 and counts beyond the up-down
    // range are held within it.
    period.SetPeriod(0, 1, 0, -1);
    EXPECT_EQ(period.GetStart(), start);
    EXPECT_EQ(period.GetEnd(), end);
    EXPECT_EQ(period.Count()->value(), 1);
    period.SetPeriod(5000, 5, -1, -1);
    EXPECT_EQ(period.Count()->value(), PeriodCtrl::MaxCount);

    // Type 3 keeps neither bound: the pickers show this week from Sunday.
    period.SetPeriod(1, 3, start, end);
    const int weekday = Today().dayOfWeek() % 7;
    EXPECT_EQ(period.StartDate()->date(), Today().addDays(-weekday));
    EXPECT_EQ(period.EndDate()->date(), Today().addDays(6 - weekday));
    // A type no item has keeps the selection.
    period.SetPeriod(1, 42, start, end);
    EXPECT_EQ(period.GetPeriodType(), 3u);
}

TEST_F(PeriodControl, TabGoesForwardAndOnEnterDoesNothing)
{
    QDialog page;
    auto* before = new QLineEdit(&page);
    period.setParent(&page);
    auto* after = new QLineEdit(&page);
    auto* defaultButton = new QPushButton(QStringLiteral("OK"), &page);
    defaultButton->setDefault(true);
    int clicked = 0;
    QObject::connect(defaultButton, &QPushButton::clicked, [&clicked] { ++clicked; });
    QWidget::setTabOrder(before, period.TypeCombo());
    QWidget::setTabOrder(period.EndTime(), after);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page, kDeadlineMs));
    Choose(1);
    ASSERT_TRUE(testsupport::FocusOn(*period.EndTime()));
    ASSERT_TRUE(testsupport::PressKey(Qt::Key_Tab));
    EXPECT_EQ(QApplication::focusWidget(), after);
    ASSERT_TRUE(testsupport::FocusOn(*period.TypeCombo()));
    ASSERT_TRUE(testsupport::PressKey(Qt::Key_Backtab, Qt::ShiftModifier));
    EXPECT_TRUE(period.isAncestorOf(QApplication::focusWidget())) << "Shift+Tab moves forward too";
    EXPECT_NE(QApplication::focusWidget(), period.TypeCombo());
    // Enter in any of its fields reaches neither the window's default button nor the field.
    const QDate date = period.StartDate()->date();
    for (QWidget* field : std::initializer_list<QWidget*>{period.TypeCombo(), period.StartDate(), period.EndTime()}) {
        ASSERT_TRUE(testsupport::FocusOn(*field));
        ASSERT_TRUE(testsupport::PressKey(Qt::Key_Return));
        ASSERT_TRUE(testsupport::PressKey(Qt::Key_Enter, Qt::KeypadModifier));
    }
    EXPECT_EQ(clicked, 0);
    EXPECT_TRUE(page.isVisible());
    EXPECT_EQ(period.StartDate()->date(), date);
    period.setParent(nullptr);
}

TEST(KeywordBox, TwentyOfTwentyFiveDropDownAndAllAreSaved)
{
    QTemporaryDir dir;
    for (int i = 0; i < 25; ++i)
        CbKeywords::AddHistory({QStringLiteral("word%1").arg(i)});
    CbKeywords box;
    box.setEditText(QStringLiteral("typed"));
    box.OnDropDown();
    ASSERT_EQ(box.count(), CbKeywords::DropDownCount);
    EXPECT_EQ(box.itemText(0), QStringLiteral("word24"));
    EXPECT_EQ(box.currentText(), QStringLiteral("typed"));
    const QString path = dir.filePath(QStringLiteral("AdvancedOpen.keywords"));
    ASSERT_EQ(CbKeywords::SaveHistory(path), 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_GE(file.readAll().count("<keywords>"), 25);
}

TEST(WindowDialogs, ProgressFileListAndFavoriteDialogs)
{
    // The progress base: a doubled ampersand shows single; cancel asks once and disables.
    class Caption : public DlgProgress {
    public:
        QString GetCaptionText() override { return QStringLiteral("Varnel && Log & Hub"); }
        void OnCancelRequest() override { ++requests; }
        int requests = 0;
    } progress;
    ASSERT_TRUE(progress.Progress());
    progress.Text()->setText(QStringLiteral("Varnel Log Hubと通信中です。"));
    progress.show();
    EXPECT_EQ(progress.windowTitle(), QStringLiteral("Varnel & Log & Hub"));
    EXPECT_EQ(progress.Progress()->maximum(), 0);
    KeepPictureForReview(progress.grab().toImage(), QStringLiteral("advopen-dialog-570.png"));
    ASSERT_TRUE(testsupport::FocusOn(*progress.CancelButton()));
    ASSERT_TRUE(testsupport::ClickOn(*progress.CancelButton()));
    // The disabled button left no widget with the focus: the window takes the key itself.
    ASSERT_EQ(QApplication::activeWindow(), &progress);
    QTest::keyClick(progress.windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(progress.requests, 1);
    EXPECT_EQ(progress.cancelRequested, 1);
    EXPECT_FALSE(progress.CancelButton()->isEnabled());
    EXPECT_TRUE(progress.isVisible());

    // The file list: folder and name, a bare name with an empty folder; the open command opens
    // the folder of the chosen row.
    DlgFilelist files;
    files.files = {QStringLiteral("/data/north/a.kmx"), QStringLiteral("/data/south/b.kmx"), QStringLiteral("bare.kmx")};
    std::vector<QUrl> opened;
    files.List().openUrl = [&](const QUrl& url) {
        opened.push_back(url);
        return true;
    };
    files.show();
    ASSERT_EQ(files.List().GetItemCount(), 3);
    EXPECT_EQ(files.List().GetItemText(0, 0), QStringLiteral("/data/north"));
    EXPECT_EQ(files.List().GetItemText(0, 1), QStringLiteral("a.kmx"));
    EXPECT_EQ(files.List().GetItemText(2, 0), QString());
    files.List().OnCommand(LcFilelist::IdOpenFolder);
    EXPECT_TRUE(opened.empty());
    files.List().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    files.List().OnCommand(LcFilelist::IdOpenFolder);
    EXPECT_EQ(opened, std::vector<QUrl>{QUrl::fromLocalFile(QStringLiteral("/data/south"))});
    const QRect list = files.List().geometry();
    const QRect button = files.CloseButton().geometry();
    EXPECT_EQ(list.height(), files.height() - 2 * button.height());
    EXPECT_EQ(button.right() + 1, files.width() - button.height() / 2);
    KeepPictureForReview(files.grab().toImage(), QStringLiteral("advopen-dialog-567.png"));

    // The favorite dialog refuses a blank title and an empty folder list.
    aotest::FakeHost host;
    DlgFavoriteModify favorite(nullptr, &host);
    favorite.prm.name = QStringLiteral("   ");
    favorite.prm.memo = QStringLiteral("cold rooms");
    favorite.show();
    favorite.accept();
    EXPECT_EQ(host.errors, std::vector<QString>{QStringLiteral("タイトルを入力して下さい。")});
    favorite.Title()->setText(QStringLiteral(" North hall "));
    favorite.accept();
    EXPECT_EQ(host.errors.back(), QStringLiteral("フォルダを指定して下さい。"));
    EXPECT_TRUE(favorite.isVisible());
    favorite.Folders()->SetFolders({{QStringLiteral("/data/north"), true}});
    KeepPictureForReview(favorite.grab().toImage(), QStringLiteral("advopen-dialog-566.png"));
    favorite.accept();
    EXPECT_EQ(favorite.result(), QDialog::Accepted);
    EXPECT_EQ(favorite.prm.name, QStringLiteral(" North hall "));
    EXPECT_EQ(favorite.prm.folders.size(), 1u);

    // The update dialog as it starts on a folder of two recordings.
    QTemporaryDir dir;
    ASSERT_TRUE(aotest::WriteSimpleKmx(dir.filePath(QStringLiteral("Loggers/north.kmx"))));
    ASSERT_TRUE(aotest::WriteSimpleKmx(dir.filePath(QStringLiteral("Loggers/south.kmx")), "5A2D0002"));
    PrmFavorite settings;
    settings.folders = {{dir.filePath(QStringLiteral("Loggers")), true}};
    DlgUpdateDataBase update;
    testsupport::RunWithModal<DlgUpdateDataBase>(
        [&] { EXPECT_EQ(update.Run(dir.filePath(QStringLiteral("index.db3")), settings), DlgUpdateDataBase::IdCancel); },
        [](DlgUpdateDataBase& shown) {
            KeepPictureForReview(shown.grab().toImage(), QStringLiteral("advopen-dialog-571.png"));
            shown.reject();
        });
}

// Each option box of the favorite dialog, found by the text the user reads, shows and stores its
// own field: the field alone set ticks that box alone, and every box but that one ticked stores
// every field but that one.
TEST(WindowDialogs, FavoriteOptionBoxesEditTheirOwnFields)
{
    const struct {
        const char* text;
        std::int32_t PrmFavorite::*field;
    } options[] = {{"チャンネルを結合する", &PrmFavorite::merge_ch},     {"きりのよい時刻にする", &PrmFavorite::adjust_time},
                   {"データベースを更新する", &PrmFavorite::update_database}, {"上限値を超えた値を含む", &PrmFavorite::upper_limit},
                   {"下限値を下回る値を含む", &PrmFavorite::lower_limit},  {"無効データを含む", &PrmFavorite::invalid_data}};
    for (const auto& option : options) {
        SCOPED_TRACE(option.text);
        aotest::FakeHost host;
        DlgFavoriteModify dialog(nullptr, &host);
        dialog.prm.name = QStringLiteral("North hall");
        dialog.prm.folders = {{QStringLiteral("/data/north"), true}};
        dialog.prm.*option.field = 1;
        dialog.show();
        std::vector<QCheckBox*> boxes;
        QStringList ticked;
        for (const auto& each : options) {
            QCheckBox* box = nullptr;
            for (QCheckBox* candidate : dialog.findChildren<QCheckBox*>())
                box = candidate->text() == QString::fromUtf8(each.text) ? candidate : box;
            ASSERT_TRUE(box) << each.text;
            boxes.push_back(box);
            if (box->isChecked())
                ticked << box->text();
        }
        EXPECT_EQ(ticked, QStringList{QString::fromUtf8(option.text)});

        for (QCheckBox* box : boxes)
            box->setChecked(!box->isChecked());
        dialog.accept();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        for (const auto& each : options)
            EXPECT_EQ(dialog.prm.*each.field, each.field == option.field ? 0 : 1) << each.text;
    }
}

}  // namespace
