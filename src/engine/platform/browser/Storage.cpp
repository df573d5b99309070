#include "engine/platform/Storage.h"

#include <emscripten.h>

namespace eng {

// One copy to IndexedDB at a time: a write during a copy asks for one more after it, so the last
// write always reaches the database and two copies never race. The page may listen for the end
// of a copy (Module.quillmoorStored).
void PersistStorage() {
    EM_ASM({
        const state =
            Module.quillmoorStorage || (Module.quillmoorStorage = {busy : false, again : false});
        const flush = function() {
            state.busy = true;
            state.again = false;
            FS.syncfs(
                false, function(err) {
                    if (err)
                        console.warn("quillmoor: progress could not be stored: " + err);
                    state.busy = false;
                    if (state.again)
                        flush();
                    else if (!err && Module.quillmoorStored)
                        Module.quillmoorStored();
                });
        };
        if (state.busy)
            state.again = true;
        else
            flush();
    });
}

}  // namespace eng
