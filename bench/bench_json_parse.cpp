// Reading a reply's body: a page of processing-time records, as the service sends it,
// through the library's parser and through the one the API client uses.
#include "core/utils/json.h"

#include "qt_benchmark_main.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A page of `count` records shaped as the service's: flat fields and a few nested objects.
std::string pageText(int count)
{
    Json page = {{"items", Json::array()}, {"pageNumber", 1},          {"totalPages", 5},
                 {"totalCount", count},    {"hasPreviousPage", false}, {"hasNextPage", true}};
    for (int i = 0; i < count; ++i) {
        Json item;
        item["tempTimeId"] = "backlog-" + std::to_string(i);
        for (int k = 0; k < 16; ++k)
            item["field" + std::to_string(k)] = "value-" + std::to_string(i * 31 + k);
        item["hours"] = 8.5;
        item["sent"] = false;
        item["person"] = {{"id", "p-7"}, {"name", "Ruby Clarke"}, {"userName", "rclarke"}, {"number", 7}};
        item["activity"] = {{"classificationId", "c-1"}, {"code", "SET"}, {"description", "Setting"}};
        page["items"].push_back(item);
    }
    return page.dump();
}

void BM_ParseLibrary(benchmark::State &state)
{
    const std::string text = pageText(int(state.range(0)));
    for (auto _ : state) {
        Json parsed = Json::parse(text.data(), text.data() + text.size(), nullptr, false);
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_ParseLibrary)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_ParseReply(benchmark::State &state)
{
    const std::string text = pageText(int(state.range(0)));
    for (auto _ : state) {
        Json parsed = JsonX::parse(text.data(), text.data() + text.size());
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_ParseReply)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
