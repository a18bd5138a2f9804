/*
 * Settles the two texts first, then writes standard error before the error box.
 */
#include "app/program/StartFailureReport.h"

#include "platform/MessageBox.h"

#include <cstdio>

void ReportStartFailure(const char* title, const std::string& reason)
{
    // A null or empty title falls back to "The game".
    const std::string game = title != nullptr && title[0] != '\0' ? title : "The game";
    const std::string text = game + " cannot start: " + (reason.empty() ? "unknown reason" : reason);
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    platform::ShowErrorBoxOnDisplay(game.c_str(), text.c_str());
}
