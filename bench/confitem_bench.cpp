// Writing and reading a component's settings: a project file offers every
// line to every item of a list, so this is the inner loop of project loading.
#include <benchmark/benchmark.h>

#include <array>

#include <wx/arrstr.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"

namespace {

struct Settings {
    std::array<ConfItemINT_cls, 8> ints;
    std::array<ConfItemDOUBLE_cls, 8> doubles;
    std::array<ConfItemFLOATARRAY_cls, 8> colours;
    std::array<ConfItemSTR_cls, 8> texts;
    ConfItemList_cls list;

    Settings() {
        for (int i = 0; i < 8; ++i) {
            list.Add(&ints[i], wxString::Format("BenchInt%d=", i), "42");
            list.Add(&doubles[i], wxString::Format("BenchDouble%d=", i), "0.125");
            list.Add(&colours[i], wxString::Format("BenchColour%d=", i), "0.5 0.5 0.5 1");
            list.Add(&texts[i], wxString::Format("BenchText%d=", i), "some text");
        }
    }
};

void BM_SerializeAll(benchmark::State& state) {
    Settings settings;
    for (auto _ : state) benchmark::DoNotOptimize(settings.list.SerializeAll());
}
BENCHMARK(BM_SerializeAll);

void BM_ReadAllLines(benchmark::State& state) {
    Settings settings;
    const wxString text = settings.list.SerializeAll();
    wxArrayString lines = wxSplit(text, '\n');
    for (auto _ : state)
        for (const wxString& line : lines) benchmark::DoNotOptimize(settings.list.ReadStrLineAll(line));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}
BENCHMARK(BM_ReadAllLines);

}  // namespace
