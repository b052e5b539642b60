// The start-up parameter files and the scale-expression file of AppModel.

#include "app/core/AppFormat.h"
#include "app/core/AppLayoutInfo.h"
#include "app/core/AppModel.h"
#include "app/core/AppRecvUpdateInfo.h"
#include "app/core/AppStuff.h"
#include "app/core/AppTheme.h"
#include "app/core/IAppServices.h"
#include "app/core/PrmScaleExpr.h"
#include "app/core/ResourceDll.h"
#include "core/base/SeriousError.h"
#include "core/base/TextConv.h"
#include "core/base/XmlElement.h"
#include "core/io/SaveFile.h"
#include "core/io/XmlLiteHelper.h"
#include "platform/res/FormatText.h"

#include <QFileInfo>

#include <array>
#include <stdexcept>

namespace {

// Resource string numbers: the first heads every read-failure box here, the second is formatted
// with the path of a kept damaged copy.
constexpr unsigned int kStringReadFailed = 2118;  // "ファイルの読み込みが失敗しました。"
constexpr unsigned int kStringKeptAs = 2610;      // "読み込めなかったファイルを '%s' として保存しました。"

// A list of scale expressions takes a few hundred bytes an expression; a file this large is no
// such list, and is not read into memory.
constexpr qint64 kScaleExprFileLimit = qint64(4) << 20;

// Throws SeriousError ("AppModel", 2) instead of returning null, since the start-up files cannot
// be found without the program and data folders.
IAppServices& Services()
{
    IAppServices* services = GetAppServices();
    if (services == nullptr)
        throw SeriousError("AppModel", 2);
    return *services;
}

// Reads `server`'s children in their order into the record; the first one missing ends the
// reading, so the fields after it keep their values.
void ReadServer(const XmlElement& server, AppRecvUpdateInfo& info)
{
    // Children are found by name, but a missing one stops the rest: with server_name and api but
    // no port, only serverName changes and apiPath keeps an earlier file's value.
    const XmlElement* name = server.FindChild(QStringLiteral("server_name"));
    if (name == nullptr)
        return;
    info.serverName = name->text;
    const XmlElement* port = server.FindChild(QStringLiteral("port"));
    if (port == nullptr)
        return;
    info.port = ParseCInt(port->text);
    const XmlElement* api = server.FindChild(QStringLiteral("api"));
    if (api == nullptr)
        return;
    info.apiPath = api->text;
    if (const XmlElement* id = server.FindChild(QStringLiteral("app_id")))
        info.applicationId = id->text;
}

// The element names of a scale expression's children, in the order they must stand.
const std::array<QString, 12>& ScaleExprChildNames()
{
    // Built once and returned by reference. "intput_expr_mode" matches what ScaleExprDocument
    // writes; changing one spelling alone would stop every saved expression at its fourth child.
    static const std::array<QString, 12> names = {
        QStringLiteral("name"),        QStringLiteral("unit"),           QStringLiteral("scale_expr"),
        QStringLiteral("intput_expr_mode"), QStringLiteral("input_slope"), QStringLiteral("input_intercept"),
        QStringLiteral("input_x1"),    QStringLiteral("input_y1"),       QStringLiteral("input_x2"),
        QStringLiteral("input_y2"),    QStringLiteral("deletable"),      QStringLiteral("editable"),
    };
    return names;
}

// Reads the children of a "prm_scale_expr" by position; the first misnamed one ends the reading
// (the "scale_expr" child is skipped when misnamed). True when all twelve were read.
bool ReadScaleExpr(const XmlElement& element, PrmScaleExpr& expression)
{
    const std::array<QString, 12>& names = ScaleExprChildNames();
    // i indexes both the expected name and the child at that position, so one extra or missing
    // child shifts all later ones; children past the twelfth are ignored.
    std::size_t i = 0;
    for (; i < names.size(); ++i) {
        // An expression holding only name and unit returns false here at i == 2, with those two
        // fields already set.
        if (i >= element.children.size())
            return false;
        const XmlElement& child = *element.children[i];
        // Position 2 is consumed whatever its name, so position 3 must still be intput_expr_mode.
        if (i == 2) {
            if (child.name != names[2])
                continue;
            const auto& numbers = child.children;
            std::size_t j = 0;
            // j advances only past a matching scientific_notation, so significant_figures may
            // stand first when the notation is absent; further children are ignored.
            if (j < numbers.size() && numbers[j]->name == u"scientific_notation")
                expression.expression.notation = ParseCInt(numbers[j++]->text);
            if (j < numbers.size() && numbers[j]->name == u"significant_figures")
                expression.expression.significantFigures = ParseCInt(numbers[j]->text);
            continue;
        }
        if (child.name != names[i])
            return false;
        const QString& text = child.text;
        switch (i) {
        case 0: expression.name = text; break;
        case 1: expression.unit = text; break;
        case 3: expression.inputMode = ParseCInt(text); break;
        case 4: expression.inputSlope = text; break;
        case 5: expression.inputIntercept = text; break;
        case 6: expression.inputX1 = text; break;
        case 7: expression.inputY1 = text; break;
        case 8: expression.inputX2 = text; break;
        case 9: expression.inputY2 = text; break;
        case 10: expression.deletable = ParseCInt(text); break;
        case 11: expression.editable = ParseCInt(text); break;
        default: break;
        }
    }
    return true;
}

void AddText(XmlElement& parent, const QString& name, const QString& text)
{
    parent.AddChild(std::make_unique<XmlElement>(name, text));
}

void AddInt(XmlElement& parent, const QString& name, int value)
{
    AddText(parent, name, FormatText(u"%d", value));
}

// The file's document of the list; empty when a text cannot be written as XML.
QByteArray ScaleExprDocument(const std::vector<std::shared_ptr<PrmScaleExpr>>& list)
{
    XmlElement root(QStringLiteral("scale_expr_info"));
    root.attributes[QStringLiteral("version")] = QStringLiteral("0.10");
    for (const std::shared_ptr<PrmScaleExpr>& expression : list) {
        XmlElement& element = *root.AddChild(std::make_unique<XmlElement>(QStringLiteral("prm_scale_expr")));
        AddText(element, QStringLiteral("name"), expression->name);
        AddText(element, QStringLiteral("unit"), expression->unit);
        XmlElement& numbers = *element.AddChild(std::make_unique<XmlElement>(QStringLiteral("scale_expr")));
        AddInt(numbers, QStringLiteral("scientific_notation"), expression->expression.notation);
        AddInt(numbers, QStringLiteral("significant_figures"), expression->expression.significantFigures);
        AddInt(element, QStringLiteral("intput_expr_mode"), expression->inputMode);
        AddText(element, QStringLiteral("input_slope"), expression->inputSlope);
        AddText(element, QStringLiteral("input_intercept"), expression->inputIntercept);
        AddText(element, QStringLiteral("input_x1"), expression->inputX1);
        AddText(element, QStringLiteral("input_y1"), expression->inputY1);
        AddText(element, QStringLiteral("input_x2"), expression->inputX2);
        AddText(element, QStringLiteral("input_y2"), expression->inputY2);
        AddInt(element, QStringLiteral("deletable"), expression->deletable);
        AddInt(element, QStringLiteral("editable"), expression->editable);
    }
    QByteArray document;
    // A failed write gives an empty array, which SaveScaleExprInfo reports as failure and which
    // never counts as unchanged in SaveChangedScaleExprInfo.
    return XmlLiteHelper::WriteToMemory(root, document) == 0 ? document : QByteArray();
}

// Reads the file's tree: 0, the XML reader's code, or a ScaleExprReadResult.
int ReadScaleExprTree(const QString& path, XmlElement& root)
{
    // Checked before reading: 4 << 20 is 4194304 bytes, so a 5000000-byte file returns
    // kScaleExprTooLarge without being loaded.
    if (QFileInfo(path).size() > kScaleExprFileLimit)
        return AppModel::kScaleExprTooLarge;
    if (const int code = XmlLiteHelper::ReadFromFile(path, root); code != 0)
        return code;
    if (root.name != u"scale_expr_info")
        return AppModel::kScaleExprNotOurs;
    // Only the attribute's presence is checked; ScaleExprDocument writes "0.10" but any value
    // reads.
    if (!root.attributes.contains(QStringLiteral("version")))
        return AppModel::kScaleExprNoVersion;
    return 0;
}

}  // namespace

bool AppModel::ReadStartupParamFiles()
{
    IAppServices& services = Services();
    // With a program file title "prog" both files are "prog.prm"; the data folder's is read second
    // so its values overlay, and a failure in the first stops before the second.
    const QString name = services.GetProgramFileTitle() + QStringLiteral(".prm");
    const auto fail = [&](const QString& path, int code) {
        ShowError(QString(), LoadResString(kStringReadFailed) + QStringLiteral("\r\n") + path + QStringLiteral("\r\n")
                      + FormatErrorCode(code),
                  services.GetDialogOwner());
        return false;
    };

    const QString installed = services.GetProgramFolder() + u'/' + name;
    if (const int code = ReadStartupParamFile(installed, false); code != 0)
        return fail(installed, code);
    const QString user = services.GetDataFolder() + u'/' + name;
    if (QFileInfo::exists(user)) {
        if (const int code = ReadStartupParamFile(user, true); code != 0)
            return fail(user, code);
    }
    return true;
}

int AppModel::ReadStartupParamFile(const QString& path, bool overlay)
{
    QByteArray xml;
    // The decoder's and the XML reader's codes return before any field is touched, so a failing
    // file leaves the settings as they were.
    if (const int code = ReadEncodedXmlFile(path, xml); code != 0)
        return code;
    XmlElement root;
    if (const int code = XmlLiteHelper::ReadFromMemory(xml.constData(), static_cast<std::size_t>(xml.size()), root);
        code != 0)
        return code;

    if (root.name != u"prm")
        return kStartupNotOpened;
    if (!root.attributes.contains(QStringLiteral("version")))
        return kStartupNoVersion;
    // debugMode becomes 0 or 1, and keeps its earlier value when debug_mode is absent, so the
    // overlay file changes it only by naming it.
    if (const XmlElement* debugInfo = root.FindChild(QStringLiteral("debug_info"))) {
        if (const XmlElement* mode = debugInfo->FindChild(QStringLiteral("debug_mode")))
            debugMode = ParseIntText(mode->text) != 0;
    }
    // updateInfo and layoutInfo are dereferenced here and below, so both must hold objects first;
    // an update_info without a server element changes nothing.
    if (const XmlElement* updateInfoElement = root.FindChild(QStringLiteral("update_info"))) {
        if (const XmlElement* server = updateInfoElement->FindChild(QStringLiteral("server")))
            ReadServer(*server, *updateInfo);
    } else if (!overlay) {
        return kStartupNoUpdateInfo;
    }

    // A theme without a name is kept under the empty name; among themes with a nonzero default the
    // last read, the overlay file's after the program folder's, becomes the fallback.
    for (const XmlElement* element : root.FindChildren(QStringLiteral("theme"))) {
        const auto nameAttribute = element->attributes.find(QStringLiteral("name"));
        const QString themeName = nameAttribute == element->attributes.end() ? QString() : nameAttribute->second;
        const auto defaultAttribute = element->attributes.find(QStringLiteral("default"));
        if (defaultAttribute != element->attributes.end() && ParseCInt(defaultAttribute->second) != 0)
            layoutInfo->fallbackThemeName = themeName;

        std::shared_ptr<AppTheme>& theme = layoutInfo->themes[themeName];
        // operator[] inserted an empty entry for a new name; a known name, say from the program
        // folder's file, is loaded over its existing theme.
        const bool isNew = !theme;
        if (isNew)
            theme = std::make_shared<AppTheme>();
        // Outside content: a theme that its memento kinds refuse fails the file.
        try {
            theme->LoadXml(*element);
        } catch (const MementoResult&) {
            // Only a theme this call created is erased; a refused one that existed before stays.
            // The return also leaves later themes unread.
            if (isNew)
                layoutInfo->themes.erase(themeName);
            return kStartupThemeRefused;
        } catch (const SeriousError&) {
            if (isNew)
                layoutInfo->themes.erase(themeName);
            return kStartupThemeRefused;
        }
    }
    return 0;
}

int AppModel::ReadScaleExprInfo()
{
    ScaleExprInfo& info = scaleExprInfo;
    // No file is a first start: nothing to tell, nothing to write until the list changes.
    if (!QFileInfo::exists(info.path)) {
        info.fileDocument = ScaleExprDocument(info.list);
        return 1;
    }
    XmlElement root;
    if (const int code = ReadScaleExprTree(info.path, root); code != 0) {
        // Whole or not at all: half a list would convert channels with the wrong expressions.
        info.list.clear();
        // Set aside before fileDocument is chosen below: an empty fileDocument never equals the
        // empty list's non-empty document in SaveChangedScaleExprInfo, which forces the write at
        // exit.
        const QString copy = SetAsideDamagedFile(info.path);
        // Once the damaged file is kept, the empty list replaces it at exit, so that the next
        // start is not told again; a file that could not be kept stays until the list changes.
        info.fileDocument = copy.isEmpty() ? ScaleExprDocument(info.list) : QByteArray();
        QString text = LoadResString(kStringReadFailed) + QStringLiteral("\r\n") + info.path + QStringLiteral("\r\n")
            + FormatErrorCode(code);
        if (!copy.isEmpty())
            text += QStringLiteral("\r\n") + FormatText(LoadResString(kStringKeptAs), copy);
        // Missing services here only leave the box without an owner instead of throwing.
        IAppServices* services = GetAppServices();
        ShowError(QString(), text, services ? services->GetDialogOwner() : nullptr);
        return 1;
    }

    info.list.clear();
    // Reading stops at the first child that is not prm_scale_expr: children prm_scale_expr,
    // another element, prm_scale_expr give a list of one.
    for (const XmlElement* child : root.children) {
        if (child->name != u"prm_scale_expr")
            break;
        auto expression = std::make_shared<PrmScaleExpr>();
        // Only a fully read expression is marked and computed; one that stopped early still joins
        // the list with defaults plus the fields read before the stop.
        if (ReadScaleExpr(*child, *expression)) {
            expression->fromRecordedData = 1;
            expression->Compute();
        }
        info.list.push_back(std::move(expression));
    }
    // The stored document is the list re-serialized, not the file's bytes, so formatting of the
    // file alone never counts as a change.
    info.fileDocument = ScaleExprDocument(info.list);
    return 1;
}

int AppModel::SaveScaleExprInfo()
{
    const QByteArray document = ScaleExprDocument(scaleExprInfo.list);
    if (document.isEmpty() || !SaveFileBytes(scaleExprInfo.path, document))
        return 1;
    // Updated only after a successful write, so after a failure the next SaveChangedScaleExprInfo
    // still sees a difference and tries again.
    scaleExprInfo.fileDocument = document;
    return 0;
}

int AppModel::SaveChangedScaleExprInfo()
{
    const QByteArray document = ScaleExprDocument(scaleExprInfo.list);
    // An empty document skips this shortcut and reaches SaveScaleExprInfo, which returns 1 for it.
    if (!document.isEmpty() && document == scaleExprInfo.fileDocument)
        return 0;
    return SaveScaleExprInfo();
}
