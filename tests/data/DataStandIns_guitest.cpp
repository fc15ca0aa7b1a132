// The data exporter's tool dialog: built on first open (its pointer is null
// until then), hidden when closed, shown again on the next open.
#include <gtest/gtest.h>

#include "data/clsDataExporter.h"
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

}  // namespace
