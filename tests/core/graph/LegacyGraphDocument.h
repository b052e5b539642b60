#pragma once

namespace vngGraphTest {

// The oldest layout of a graph document: every part under its legacy name, an axis of the oldest
// format and a scale line tied to it. "{x}" stands for the stored form of the double x
// (mementoText::Expand).
inline constexpr const char* kGlyGraph =
    "<GlyGraph><GlyGlyphInt><GlyGlyph>0x00000001</GlyGlyph></GlyGlyphInt>"
    "<GlyPadding>1,2,3,4</GlyPadding>"
    "<GlyGraphBack><GlyGlyphInt><origin>0,0</origin></GlyGlyphInt></GlyGraphBack>"
    "<GlyGraphFrame/>"
    "<GlyGraphLegend version='1'><GlyPadding>2,2,2,2</GlyPadding><position>3</position>"
    "<GdiDrawStr><alignment>0x11</alignment></GdiDrawStr></GlyGraphLegend>"
    "<axes version='1'>"
    "<GlyAxis><GlyGlyphInt><GlyGlyph>0x00000001</GlyGlyph></GlyGlyphInt>"
    "<GlyAxisType>0x01</GlyAxisType><ShpTextBox><text>Temperature</text></ShpTextBox>"
    "<GdiDrawStr><text_color>0x0000FF</text_color><font_name>Arial</font_name>"
    "<font_size>9</font_size></GdiDrawStr>"
    "<GdiDrawLine><lopn_style>0</lopn_style><lopn_color>0x00112233</lopn_color></GdiDrawLine>"
    "<GlyScrollBar><scroll_min>{0}</scroll_min><scroll_max>{100}</scroll_max></GlyScrollBar>"
    "<GlyAxisCursor><type>1</type><display_min>{10}</display_min><display_max>{20}</display_max>"
    "<cursor1>{12}</cursor1><cursor2>{18}</cursor2></GlyAxisCursor>"
    "<auto_range>0</auto_range></GlyAxis>"
    "</axes><channels/><shapes/>"
    "<GlyGraphScaleLine><GlyGlyphInt/><AxisY>20</AxisY></GlyGraphScaleLine></GlyGraph>";

} // namespace vngGraphTest
