/*
 * The calls a higher layer of the engine places for the layers below it when the
 * engine is loaded (the paint, nested-report and definition calls of the model, the
 * report classes of the factory, the exported loads). A call that nothing placed
 * means the program was linked without that layer: it is said, naming the part, and
 * the program stops, rather than the call answering as if it had done its work.
 */
#pragma once

[[noreturn]] void tfMissingLayer(const char* part);

// The placed call, or the stop above when none was placed.
template <class Call>
Call tfPlacedCall(Call call, const char* part) {
    if (!call) tfMissingLayer(part);
    return call;
}
