// Tool dialogs of the data exporter and the periodic boundary: built on
// first open (the exporter's dialog pointer is null until then), hidden when
// closed, shown again on the next open.
#include <gtest/gtest.h>

#include "data/clsDataExporter.h"
#include "data/clsPeriodicBoundary.h"
#include "scene/ToolDialogChecks.h"

namespace {

using DataDialogTest = ToolDialogChecks::OwnerTest;
using ToolDialogChecks::ExpectOpensOnDemandAndHides;

TEST_F(DataDialogTest, ExporterDialogOpensOnDemand) {
    DataExporter_cls exporter(nullptr, nullptr);
    EXPECT_EQ(exporter.mpCDialog.get(), nullptr);
    ExpectOpensOnDemandAndHides(exporter, mpOwner,
                                [](DataExporter_cls& c) { return c.mpCDialog->mpCMInputPanel; });
}

TEST_F(DataDialogTest, PeriodicBoundaryDialogOpensOnDemand) {
    PeriodicBoundary_cls boundary(mpOwner, "wxART_PERIODIC");
    ExpectOpensOnDemandAndHides(boundary, mpOwner, [](PeriodicBoundary_cls& c) {
        return c.mpCDialog->mpCMInputPanel;
    });
}

}  // namespace
