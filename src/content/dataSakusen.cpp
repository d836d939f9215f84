// The strategy-board sample lists of the four game categories and the
// samples' build procedures in the strategy-board dispatch.
#include "content/LessonKit.h"
#include "content/StrategySamples.h"
#include "store/SampleDispatch.h"

namespace kv {

using namespace lesson;

// Connects the strategy-board samples to the dispatch: the list functions append sample headers
// for one category each, and the registration function files the build procedures and those lists
// under a category number. A sample therefore needs two entries, its header in a list and its
// build under the same category and key.
void SakusenSampleListSet()
{
    // The array order is the order in which the headers are handed over.
    static void (*const headers[])() = {Sakusen01HeaderSet, Sakusen02HeaderSet, SakusenThrowIn01HeaderSet};
    AppendSampleHeaders(headers);
}

void FsSakusenSampleListSet()
{
    static void (*const headers[])() = {FsSakusen01HeaderSet, FsSakusen02HeaderSet};
    AppendSampleHeaders(headers);
}

void M8SakusenSampleListSet()
{
    static void (*const headers[])() = {M8Sakusen01HeaderSet, M8Sakusen02HeaderSet};
    AppendSampleHeaders(headers);
}

void BsSakusenSampleListSet()
{
    static void (*const headers[])() = {BsSakusen01HeaderSet};
    AppendSampleHeaders(headers);
}

void RegisterStrategySamples()
{
    // The text must equal the key set by the sample's header function, since it is what links the
    // two.
    RegisterSakusenBuild(11, u"Sakusen01"_s, Sakusen01DataMake);
    RegisterSakusenBuild(11, u"Sakusen02"_s, Sakusen02DataMake);
    // This sample has no single build function, so a lambda runs its three steps, the base first
    // and then the moves.
    RegisterSakusenBuild(11, u"SakusenThrowIn01"_s, [] {
        SakusenThrowIn01Base();
        SakusenThrowIn01Team1Moves();
        SakusenThrowIn01Team2Moves();
    });
    RegisterSakusenBuild(3, u"BsSakusen01"_s, BsSakusen01DataMake);
    RegisterSakusenBuild(5, u"FsSakusen01"_s, FsSakusen01DataMake);
    RegisterSakusenBuild(5, u"FsSakusen02"_s, FsSakusen02DataMake);
    RegisterSakusenBuild(8, u"M8Sakusen01"_s, M8Sakusen01DataMake);
    RegisterSakusenBuild(8, u"M8Sakusen02"_s, M8Sakusen02DataMake);
    // The numbers repeat those used for the builds above: 11, 5, 8 and 3.
    RegisterSakusenSampleList(11, SakusenSampleListSet);
    RegisterSakusenSampleList(5, FsSakusenSampleListSet);
    RegisterSakusenSampleList(8, M8SakusenSampleListSet);
    RegisterSakusenSampleList(3, BsSakusenSampleListSet);
}

}  // namespace kv
