#pragma once

// The application as the default-value code sees it (services, message box, state) with helpers
// that show trees and command lists as text, a graph with axes, and the failures' messages.

#include "app/core/AppStuff.h"
#include "app/defval/GdvRead.h"
#include "core/base/XmlElement.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisTitle.h"
#include "core/graph/AxisUnit.h"
#include "core/graph/Graph.h"
#include "core/graph/GdiDrawRect.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/GlobalData.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/ShapeDataPopup.h"
#include "core/graph/edit/Cmd.h"
#include "core/graph/edit/Memento.h"
#include "core/graph/edit/ShapeDataPopupCmds.h"
#include "core/io/XmlLiteHelper.h"
#include "support/QtPrinters.h"
#include "tests/app/core/AppCoreFixture.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

namespace defvaltest {

// The tree as one line per element with a text or attributes, in document order:
// "GDV/Legend/Overall/Pos=2", "GDV/ShapeLine/Overall/AssAxisY/item[id=1]=Temp [%]".
inline QStringList Flatten(const XmlElement& root)
{
    QStringList lines;
    const std::function<void(const XmlElement&, const QString&)> walk =
        [&](const XmlElement& element, const QString& parentPath) {
            const QString path =
                parentPath.isEmpty() ? element.name : parentPath + u'/' + element.name;
            QString line = path;
            for (const auto& [name, value] : element.attributes)
                line += QStringLiteral("[%1=%2]").arg(name, value);
            if (element.children.empty())
                lines << line + u'=' + element.text;
            for (const XmlElement* child : element.children)
                walk(*child, path);
        };
    walk(root, QString());
    return lines;
}

// The tree as the UTF-8 text that the property windows receive.
inline QByteArray ToText(const XmlElement& root)
{
    QByteArray text;
    EXPECT_EQ(XmlLiteHelper::WriteToMemory(root, text), 0);
    return text;
}

// A one-kind text: "<GDV><kind>body</kind></GDV>".
inline QByteArray KindText(const char* kind, const QByteArray& body)
{
    return QByteArray("<GDV><") + kind + '>' + body + "</" + kind + "></GDV>";
}

// The command classes' names in list order.
inline QStringList Names(const vngGraph::GdvCmdList& commands)
{
    QStringList names;
    for (const std::shared_ptr<Cmd>& command : commands)
        names << command->GetName();
    return names;
}

inline QByteArray ReadDataFile(const char* name)
{
    QFile file(QStringLiteral(VG_DEFVAL_DATA "/") + QString::fromUtf8(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Puts the data pop-up that all graphs share back as it was when the guard was made.
class SharedPopupGuard {
public:
    SharedPopupGuard()
        : m_flags(m_popup->GetFlags()), m_date(m_popup->GetVisibleDate()),
          m_time(m_popup->GetVisibleTime()),
          m_frame(vngGraph::DrawerOf::DataPopupFrame(*m_popup).CreateMemento()),
          m_font(vngGraph::DrawerOf::DataPopupFont(*m_popup).CreateMemento())
    {
    }
    ~SharedPopupGuard()
    {
        m_popup->SetFlags(m_flags);
        m_popup->SetVisibleDate(m_date);
        m_popup->SetVisibleTime(m_time);
        vngGraph::DrawerOf::DataPopupFrame(*m_popup).RestoreMemento(*m_frame);
        vngGraph::DrawerOf::DataPopupFont(*m_popup).RestoreFromMemento(*m_font);
    }

private:
    std::shared_ptr<vngGraph::ShapeDataPopup> m_popup = vngGraph::GlobalData::Instance();
    std::uint32_t m_flags;
    int m_date;
    int m_time;
    std::shared_ptr<Memento> m_frame;
    std::shared_ptr<Memento> m_font;
};

class GdvFixture : public appcoretest::AppCoreFixture {
protected:
    // A made graph without window and with no axes.
    static std::shared_ptr<vngGraph::Graph> MakeGraph()
    {
        auto graph = std::make_shared<vngGraph::Graph>();
        graph->Create(nullptr);
        return graph;
    }

    // A new axis of the type with a title and unit caption, appended to its list in the graph.
    static std::shared_ptr<vngGraph::Axis> AddAxis(vngGraph::Graph& graph, vngGraph::AxisType type,
                                                   const QString& title, const QString& unit)
    {
        auto axis = std::make_shared<vngGraph::Axis>(type);
        axis->GetAxisTitle()->SetText(title);
        axis->GetUnit()->SetText(unit);
        graph.GetAxes()->AddAxis(0, axis);
        return axis;
    }

    // Runs work, which must be abandoned through ReportFailureAndAbort, and answers the message.
    QString AbortMessage(const std::function<void()>& work)
    {
        const std::size_t before = box.shown.size();
        EXPECT_THROW(work(), UserAbort);
        if (box.shown.size() != before + 1)
            return QStringLiteral("(no message)");
        return box.shown.back().text;
    }
};

// The message of failure code with 0.
inline QString Failure(int code)
{
    return QStringLiteral("失敗しました。(%1, 0)").arg(code);
}

} // namespace defvaltest
