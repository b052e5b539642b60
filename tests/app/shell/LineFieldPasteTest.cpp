#include "app/panes/DlgPrintPageDataTableSetup.h"
#include "app/panes/DlgScaleExprInput.h"
#include "app/shell/EditSimplePopupMenu.h"
#include "kits/propgrid/PGCBase.h"
#include "kits/propgrid/PGPColor.h"
#include "kits/propgrid/PGPNumber.h"
#include "kits/propgrid/PGPString.h"
#include "platform/widgets/Menus.h"
#include "support/TextFieldPaste.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

namespace {

// Chooses paste in the program's menu of an edit (the pop-ups' one-line editor's), which a right
// click opens.
void PasteByProgramMenu(QLineEdit& field)
{
    CContextMenuManager::SetTracker([](QMenu& menu, const QPoint&) -> QAction* {
        Q_EMIT menu.aboutToShow();
        return FindCommand(menu, EditSimplePopupMenu::CmdPaste);
    });
    testsupport::ClickAt(field, field.rect().center(), Qt::RightButton);
    CContextMenuManager::SetTracker({});
}

// Every kind of one-line field the program has, under the program's application object, its value
// selected: a paste without text changes none by any way, text pastes. The property grid's rows
// (as the options window and the property pane make them) keep their values when their editors
// are committed, and tell nobody.
TEST(LineFields, PasteWithoutTextChangesNoField)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new vngMFC::PGCBase(&window);
    layout->addWidget(grid);
    int changes = 0;
    grid->changeHandler = [&changes](CMFCPropertyGridProperty*) { ++changes; };
    auto* number = new vngMFC::PGPNumber(QStringLiteral("グラフの左側"), 10);
    number->EnableSpinControl(true, 0, 99);
    auto* color = new vngMFC::PGPColor(QStringLiteral("直線色"), RGB(255, 0, 0));
    auto* text = new vngMFC::PGPString(QStringLiteral("タイトル"), QStringLiteral("Office"));
    for (CMFCPropertyGridProperty* row : {static_cast<CMFCPropertyGridProperty*>(number),
                                          static_cast<CMFCPropertyGridProperty*>(color),
                                          static_cast<CMFCPropertyGridProperty*>(text)})
        grid->AddProperty(row);
    auto* input = new QLineEdit(QStringLiteral("Kessel"), &window);
    new EditSimplePopupMenu(input);
    layout->addWidget(input);
    auto* spin = new ChColumnSpinBox(&window);
    spin->setValue(5);
    layout->addWidget(spin);
    DlgScaleExprInput scale(&window);
    auto* figures = scale.findChild<QLineEdit*>(QString::number(DlgScaleExprInput::IdFigures));
    auto* unit = scale.findChild<QComboBox*>(QString::number(DlgScaleExprInput::IdUnit));
    ASSERT_TRUE(figures && unit && unit->lineEdit());
    window.show();
    scale.show();
    figures->setText(QStringLiteral("3"));
    unit->setEditText(QStringLiteral("mV"));

    // A row's editor as it opens, its value selected; its editor has no menu.
    const auto rowEditor = [grid](CMFCPropertyGridProperty* row, const QString& text) {
        grid->SetCurSel(row);
        EXPECT_TRUE(grid->EditItem(row));
        QLineEdit* edit = row->GetInPlaceWnd();
        return testsupport::LineField{edit, edit, text, {}};
    };
    const auto qtMenu = testsupport::PasteByQtMenuOf<QLineEdit>;
    const struct {
        const char* name;
        std::function<testsupport::LineField()> open;
    } fields[] = {
        {"property-grid number", [&] { return rowEditor(number, QStringLiteral("42")); }},
        {"property-grid colour", [&] { return rowEditor(color, QStringLiteral("00ff00")); }},
        {"property-grid text", [&] { return rowEditor(text, QStringLiteral("Store")); }},
        {"pop-up text", [&] { return testsupport::LineField{input, input, QStringLiteral("Halle"), PasteByProgramMenu}; }},
        {"dialog number", [&] { return testsupport::LineField{figures, figures, QStringLiteral("5"), qtMenu}; }},
        {"spin box", [&] { return testsupport::LineField{spin, spin->GetEdit(), QStringLiteral("7"), qtMenu}; }},
        {"editable combo box", [&] { return testsupport::LineField{unit, unit->lineEdit(), QStringLiteral("kPa"), {}}; }},
    };
    for (const auto& kind : fields) {
        SCOPED_TRACE(kind.name);
        const testsupport::LineField line = kind.open();
        ASSERT_TRUE(line.field);
        testsupport::CheckLinePaste(line);
    }
    grid->EndEditItem(true);
    EXPECT_EQ(number->GetValue(), QVariant(10));
    EXPECT_EQ(color->GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(text->GetValue(), QVariant(QStringLiteral("Office")));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(spin->value(), 5);
}

}  // namespace
