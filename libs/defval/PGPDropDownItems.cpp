/*
 * Builds the library's fixed drop-down lists. Each constructor turns (resource string, value)
 * pairs into options in display order and hands them to the base list. The association axis starts
 * with no options.
 */
#include "libs/defval/PGPDropDownItems.h"

#include "libs/defval/DefValApp.h"

#include <initializer_list>
#include <utility>

namespace vndefval {

namespace {

// Options of (resource string, value) pairs.
vngMFC::PGPDropDownList::Options Texts(std::initializer_list<std::pair<unsigned int, int>> options)
{
    // Keeps the pairs in the order given, so the list shows the options as written, and the values
    // need not ascend.
    vngMFC::PGPDropDownList::Options result;
    for (const auto& [id, value] : options)
        result.emplace_back(LoadResString(id), value);
    return result;
}

}  // namespace

PGPGraphTitlePos::PGPGraphTitlePos(const QString& name, const QString& description, quintptr data)
    : PGPDropDownList(name, description, data)
{
    // The free position 0 comes last, after the six fixed places.
    SetOptions(Texts({{181, 1}, {178, 2}, {183, 3}, {180, 4}, {177, 5}, {182, 6}, {179, 0}}));
}

PGPLegendPos::PGPLegendPos(const QString& name, const QString& description, quintptr data)
    : PGPDropDownList(name, description, data)
{
    // The options show in the order written; the values only say what each one means.
    SetOptions(Texts({{188, 0}, {190, 1}, {189, 2}, {186, 3}, {187, 4}}));
}

PGPLegendLabel::PGPLegendLabel(const QString& name, const QString& description, quintptr data)
    : PGPDropDownList(name, description, data)
{
    SetOptions(Texts({{185, 0}, {184, 1}}));
}

PGPLegendRowColumn::PGPLegendRowColumn(const QString& name, const QString& description, quintptr data)
    : PGPDropDownList(name, description, data)
{
    // The automatic entry 0 comes first, then "1" to "5" as plain numbers equal to their values,
    // six options in all.
    Options options = Texts({{191, 0}});
    for (int n = 1; n <= 5; ++n)
        options.emplace_back(QString::number(n), n);
    SetOptions(options);
}

PGPAssociationAxis::PGPAssociationAxis(const QString& name, const QString& description, quintptr data)
    : PGPDropDownList(name, description, data)
{
}

}  // namespace vndefval
