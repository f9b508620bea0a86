#pragma once

#include <QString>

// The box that lists what a link run went on past, once the run is over: caption "Problems",
// the warning icon, the first line of `text` as its heading and the other lines in a list that
// scrolls, however many there are, and one "OK" that Enter, Space and Escape answer.
void ShowProblemsBox(const QString& text);
