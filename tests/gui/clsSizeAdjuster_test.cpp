// Fitting a window rectangle to the display area.
#include <gtest/gtest.h>

#include <wx/gdicmn.h>

#include "gui/clsSizeAdjuster.h"

TEST(SizeAdjusterFit, MovesThenShrinksToTheRightAndBottomEdges) {
    const wxRect large(0, 0, 1280, 1024);
    const wxRect small(0, 0, 1024, 768);
    const struct {
        wxRect rect, area, expected;
    } cases[] = {
        {{0, 0, 1280, 960}, large, {0, 0, 1280, 960}},
        // nothing can move left or up from 0: shrink about the centre (640, 480)
        {{0, 0, 1280, 960}, small, {256, 192, 768, 576}},
        {{900, 100, 500, 400}, large, {780, 100, 500, 400}},
        {{100, 900, 300, 300}, large, {100, 724, 300, 300}},
        // moved left as far as possible, then shrunk by the rest
        {{100, 50, 1200, 300}, small, {176, 50, 848, 300}},
        // an overflow of more than half the width leaves no width at all
        {{0, 0, 100, 50}, {0, 0, 20, 100}, {50, 0, 0, 50}},
        // left and top overhang stay as they are
        {{-50, -20, 300, 200}, large, {-50, -20, 300, 200}},
        // an area that does not start at the origin
        {{900, 700, 200, 200}, {100, 50, 900, 700}, {800, 550, 200, 200}},
        {{10, 10, 1280, 1024}, large, {0, 0, 1280, 1024}},
    };
    for (const auto& c : cases) {
        const wxRect got = SizeAdjuster_cls::FitRectToArea(c.rect, c.area);
        EXPECT_EQ(got, c.expected) << c.rect.x << "," << c.rect.y << " " << c.rect.width << "x"
                                   << c.rect.height << " -> " << got.x << "," << got.y << " "
                                   << got.width << "x" << got.height;
    }
}
