/*
 * Reads the two groups that are set as a whole, a box's back and an auto-sizing part's anchors.
 * Each is built from the children of its group element on top of the target's present values.
 */
#include "app/defval/GdvKeys.h"

#include "core/graph/AutoSizing.h"
#include "core/graph/edit/AutoSizingCmds.h"

namespace vngGraph {

std::optional<BackSetting> ReadGdvBackGroup(const XmlElement& view, BackSetting present)
{
    int gradation = 0;
    int color1 = 0;
    int color2 = 0;
    // A missing child or an empty text leaves the flag false, so that setting keeps its present
    // value.
    const bool hasGradation = GetGdvChildUInt(view, QStringLiteral("Gradation"), gradation) != 0;
    const bool hasColor1 = GetGdvChildUInt(view, QStringLiteral("BackColor1"), color1) != 0;
    const bool hasColor2 = GetGdvChildUInt(view, QStringLiteral("BackColor2"), color2) != 0;
    if (!hasGradation && !hasColor1 && !hasColor2)
        return std::nullopt;
    if (hasGradation) {
        // "-1" reads as -1, which switches the gradation off and keeps the angle. "45" switches it
        // on with angle 45.
        present.gradation = gradation >= 0 ? 1 : 0;
        if (gradation >= 0)
            present.angle = gradation;
    }
    if (hasColor1)
        present.color1 = COLORREF(color1);
    if (hasColor2)
        present.color2 = COLORREF(color2);
    return present;
}

std::shared_ptr<Cmd> MakeGdvAnchorCmd(const XmlElement& overall,
                                      const std::shared_ptr<AutoSizing>& sizing)
{
    int anchorH = 0;
    int anchorV = 0;
    const bool hasH = GetGdvChildUInt(overall, QStringLiteral("AnchorH"), anchorH) != 0;
    const bool hasV = GetGdvChildUInt(overall, QStringLiteral("AnchorV"), anchorV) != 0;
    if (!hasH && !hasV)
        return nullptr;
    RECT length = sizing->GetLength();
    // One written anchor sets both edges of its axis: length 5,6,7,8 with only AnchorH "3" becomes
    // 3,6,3,8.
    if (hasH) {
        length.left = anchorH;
        length.right = anchorH;
    }
    if (hasV) {
        length.top = anchorV;
        length.bottom = anchorV;
    }
    return std::make_shared<AutoSizingCmdSetLength>(sizing, length.left, length.top, length.right,
                                                    length.bottom);
}

} // namespace vngGraph
