#pragma once

// How far the current day has run: 0 at its begin to 1 at its end, as the
// day flow keeps it (the calendar's progress). Least form until the day
// flow runs a calendar: always 0, the morning of the day.
//
// Main thread only.
float GetDravonDayProgress();
