/*
 * By default the asynchronous calls run the blocking ones on the caller's thread and pass a
 * StoreError on as the failure.
 */
#include "ScoreStore.h"

namespace lb {

void ScoreStore::AddAsync(std::string name, int32_t score, AddDone done) {
    try {
        Add(name, score);
    } catch (const StoreError& e) {
        done(e.what());
        return;
    }
    // Outside the try, so a StoreError thrown by `done` itself cannot make it run twice.
    done(std::nullopt);
}

void ScoreStore::TopAsync(int start, int count, TopDone done) {
    std::vector<ScoreEntry> entries;
    try {
        entries = Top(start, count);
    } catch (const StoreError& e) {
        done({}, e.what());
        return;
    }
    done(std::move(entries), std::nullopt);
}

std::unique_ptr<ScoreStore> ScoreStore::ForLoop(boost::asio::io_context&) {
    return nullptr;
}

}  // namespace lb
