/*
 * Checks the proxy setup dialog against the profile values that ProxySettings saves and loads.
 * Item finds a control by its numeric id, which the dialog uses as the child's object name, and
 * Stored reads back what OK wrote. The fixture's box.shown holds the messages shown, each with its
 * text. The tests cover the first state drawn from stored values, the port field being corrected
 * as it is typed, the rule that a server needs a non-blank address, and what OK writes in each
 * radio-button state.
 */
#include "AppCoreFixture.h"

#include "app/core/AppProfile.h"
#include "app/core/ProxySettings.h"
#include "app/panes/DlgProxySetup.h"
#include "platform/widgets/DialogItems.h"
#include "support/Deadline.h"
#include "support/Pictures.h"
#include "support/UserInput.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using appcoretest::AppCoreFixture;

class ProxyDialogTest : public AppCoreFixture {
protected:
    // The pointer is dereferenced without a check, so the id must name an existing child of the
    // dialog.
    template <typename T>
    static T& Item(const DlgProxySetup& dialog, int id)
    {
        return *dialog.findChild<T*>(QString::number(id));
    }
    // The address, port and port arrows must be enabled together. The address field's state is
    // returned, and the other two are checked against it, so a mismatch fails on its own line.
    static bool ServerEnabled(const DlgProxySetup& dialog)
    {
        const bool address = Item<QLineEdit>(dialog, DlgProxySetup::IdAddress).isEnabled();
        EXPECT_EQ(Item<QLineEdit>(dialog, DlgProxySetup::IdPort).isEnabled(), address);
        EXPECT_EQ(Item<QWidget>(dialog, DlgProxySetup::IdPortUpDown).isEnabled(), address);
        return address;
    }
    static void Store(int type, const QString& address, int port) { ProxySettings().Save({type, address, port}); }
    static ProxySettings::Values Stored() { return ProxySettings().Load(); }
};

TEST_F(ProxyDialogTest, OpensWithTheStoredValues)
{
    // Each case gives the profile before opening (nullopt means nothing stored), whether the
    // server button should be checked, and the address and port texts expected. Type 2 opens on
    // the server choice; type 0 opens on the automatic one but still shows its address and port;
    // with nothing stored the address is empty and the port is 8080.
    const struct {
        std::optional<ProxySettings::Values> stored;
        bool server;
        const char* address;
        const char* port;
    } cases[] = {
        {std::nullopt, false, "", "8080"},
        {ProxySettings::Values{2, QStringLiteral("proxy.example"), 3128}, true, "proxy.example", "3128"},
        {ProxySettings::Values{0, QStringLiteral("old.example"), 81}, false, "old.example", "81"},
    };
    for (const auto& c : cases) {
        // The profile is cleared each round so one case's saved values cannot reach the next.
        ClearProfile();
        if (c.stored)
            ProxySettings().Save(*c.stored);
        DlgProxySetup dialog;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("プロキシサーバの設定"));
        EXPECT_EQ(Item<QRadioButton>(dialog, DlgProxySetup::IdAuto).isChecked(), !c.server);
        EXPECT_EQ(Item<QRadioButton>(dialog, DlgProxySetup::IdUseServer).isChecked(), c.server);
        EXPECT_EQ(ServerEnabled(dialog), c.server);
        EXPECT_EQ(GetDlgItemString(dialog, DlgProxySetup::IdAddress), QString::fromLatin1(c.address));
        EXPECT_EQ(GetDlgItemString(dialog, DlgProxySetup::IdPort), QString::fromLatin1(c.port));
        // Only the server case is shown and pictured, since that is the state with the fields
        // enabled.
        if (c.server) {
            dialog.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, kDeadlineMs));
            KeepPictureForReview(dialog.grab().toImage(), QStringLiteral("DlgProxySetup.png"));
        }
    }

    // OK without a change stores the defaults; a stored "no proxy" becomes the system's.
    DlgProxySetup dialog;
    // This dialog opens on the last case's profile, type 0 with old.example and 81. OK writes type
    // 1 but keeps that address and port, and no message is shown.
    dialog.OnOk();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const ProxySettings::Values stored = Stored();
    EXPECT_EQ(stored.type, 1);
    EXPECT_EQ(stored.address, QStringLiteral("old.example"));
    EXPECT_EQ(stored.port, 81);
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(ProxyDialogTest, PortIsCorrectedAtOnce)
{
    DlgProxySetup dialog;
    dialog.show();
    QLineEdit& port = Item<QLineEdit>(dialog, DlgProxySetup::IdPort);
    // Each row replaces the whole text and expects the corrected value at once: blank and 0 become
    // 1, 70000 is cut to 65535, and values from 1 to 65535 stay as typed.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"", "1"}, {"0", "1"}, {"70000", "65535"}, {"65535", "65535"}, {"3128", "3128"}};
    for (const auto& c : cases) {
        port.selectAll();
        port.insert(QString::fromLatin1(c.typed));
        EXPECT_EQ(port.text(), QString::fromLatin1(c.shown)) << c.typed;
    }
    // The arrow keys: in the field, which the server's choice enables.
    ASSERT_TRUE(testsupport::ClickOn(Item<QRadioButton>(dialog, DlgProxySetup::IdUseServer)));
    // Starting at the top of the range, Up must leave the port at 65535 instead of going past it.
    port.setText(QStringLiteral("65535"));
    ASSERT_TRUE(testsupport::FocusOn(port));
    testsupport::PressKey(Qt::Key_Up);
    EXPECT_EQ(port.text(), QStringLiteral("65535"));
}

TEST_F(ProxyDialogTest, ServerNeedsAnAddressAndSwitchingBackKeepsIt)
{
    DlgProxySetup dialog;
    dialog.show();
    ASSERT_TRUE(testsupport::ClickOn(Item<QRadioButton>(dialog, DlgProxySetup::IdUseServer)));
    EXPECT_TRUE(ServerEnabled(dialog));
    // An address of spaces counts as none: OK shows one message, leaves the dialog open and writes
    // nothing, so the Type key still reads the -1 default.
    Item<QLineEdit>(dialog, DlgProxySetup::IdAddress).setText(QStringLiteral("   "));
    dialog.OnOk();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, QStringLiteral("プロキシサーバのアドレスを入力してください。"));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(vngApp::GetProfileInt(QStringLiteral("Settings\\Proxy"), QStringLiteral("Type"), -1), -1);

    Item<QLineEdit>(dialog, DlgProxySetup::IdAddress).setText(QStringLiteral(" 10.0.0.5 "));
    Item<QLineEdit>(dialog, DlgProxySetup::IdPort).setText(QStringLiteral("3128"));
    dialog.OnOk();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ProxySettings().GetProxyText(Stored()), QStringLiteral("10.0.0.5:3128"));

    DlgProxySetup again;
    again.show();
    // Switching back to the automatic choice disables the server fields but keeps their text. OK
    // then stores type 1 with the last address and port, and no message is added to the one from
    // the blank address.
    ASSERT_TRUE(testsupport::ClickOn(Item<QRadioButton>(again, DlgProxySetup::IdAuto)));
    EXPECT_FALSE(ServerEnabled(again));
    again.OnOk();
    const ProxySettings::Values stored = Stored();
    EXPECT_EQ(stored.type, 1);
    EXPECT_EQ(stored.address, QStringLiteral("10.0.0.5"));
    EXPECT_EQ(stored.port, 3128);
    EXPECT_EQ(box.shown.size(), 1u);
}

}  // namespace
