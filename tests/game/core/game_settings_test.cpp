// Settings that the game cannot use stop the start with one line naming the entry, and leave the
// file as it was; usable ones start the game.
#include <gtest/gtest.h>

#include "game/scenes/GameHarness.h"

namespace {

// Numbers can fail at two stages: 1e400 is too large for a double and is refused as an overflow
// while the entry is read, whereas 1e308 fits and is refused by the range check. The limits
// themselves are accepted, so 0.1 and 600 start the game while 0.05 and 601 do not.
TEST(GameSettings, ValuesThatCannotBeUsedStopTheStartNamingTheirEntry) {
    struct Case {
        const char* settings;
        const char* error;  // empty: the game starts
    };
    // The raw strings hand \r\n to the JSON reader as escapes. The expected message shows them
    // escaped again, which keeps the error on one line.
    const Case cases[] = {
        {R"({"leaderboardTimeout": 1e400})", "entry \"leaderboardTimeout\": number overflow"},
        {R"({"musicVolume": -1e999})", "entry \"musicVolume\": number overflow"},
        {R"({"leaderboardUrl": ""})", "setting \"leaderboardUrl\" must be an http:// or https://"},
        {R"({"leaderboardUrl": "ftp://example.com/lb/"})", "setting \"leaderboardUrl\" must be"},
        {R"({"leaderboardUrl": "http:///lb/"})", "setting \"leaderboardUrl\" must be"},
        {R"({"leaderboardUrl": "http://user@:80/lb/"})", "setting \"leaderboardUrl\" must be"},
        {R"({"leaderboardUrl": "http://example.com/lb"})", "setting \"leaderboardUrl\" must be"},
        {R"({"leaderboardUrl": "http://example.com/lb/\r\nX: y/"})",
         R"(must be an http:// or https:// address with a host, ending in "/": "http://example.com/lb/\r\nX: y/")"},
        {R"({"leaderboardUrl": "http://exa mple.com/lb/"})", "setting \"leaderboardUrl\" must be"},
        {R"({"leaderboardTimeout": -1})", "setting \"leaderboardTimeout\" must be from 0.1 to 600"},
        {R"({"leaderboardTimeout": 1e308})", "setting \"leaderboardTimeout\" must be from 0.1"},
        {R"({"leaderboardConnectTimeout": 0.05})", "setting \"leaderboardConnectTimeout\" must be"},
        {R"({"leaderboardConnectTimeout": 601})", "setting \"leaderboardConnectTimeout\" must be"},
        {R"({"leaderboardUrl": "HTTPS://scores.example.com:8443/lb/", "leaderboardTimeout": 600,
             "leaderboardConnectTimeout": 0.1})",
         ""},
        {R"({"leaderboardUrl": "http://[::1]:8765/", "leaderboardTimeout": 0.5})", ""},
    };
    for (const Case& c : cases) {
        // An error text whose first character is the terminator is empty and marks settings that
        // must work.
        if (*c.error) {
            game_testing::ExpectStartStoppedBySettings(c.settings, c.error);
            continue;
        }
        // The same start is made for usable settings, and its error must come back empty; the
        // settings are printed to tell the cases apart.
        const game_testing::StoppedStart start = game_testing::StartStoppedBySettings(c.settings);
        EXPECT_EQ(start.error, "") << c.settings;
    }
}

}  // namespace
