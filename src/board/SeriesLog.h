// Moving the series log between the log table, the log file and the log viewer.
#pragma once

class Listbox;

// Appends every row of `from` to `to`, the five columns of a log row, letting the event loop run
// once per row. The row count is read again before each row.
void appendLogRows(const Listbox& from, Listbox& to);
