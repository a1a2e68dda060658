#pragma once
// Waiting on a pipe's reading end until its writer has filled it, for tests of writers that meet a
// full pipe: the reader takes nothing until then.

namespace halvrost::testing {

// Returns once the pipe (or FIFO), which holds two pages or more, holds all but a page of what it
// can (a writer that filled it with one large write may have left its last page part empty), or
// once its last writer has gone, or once the process `writer` (0: none named) has ended, which is
// not collected. Looks again every few milliseconds; nothing depends on how long the writer takes.
void wait_until_full_or_done(int read_end, int writer = 0);

}  // namespace halvrost::testing
