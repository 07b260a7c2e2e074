// Every module of the program put back to the state it starts in, for a
// process that runs the program's code more than once (tests, a batch worker).
#pragma once

namespace shell {

// Drops the references to work blocks without freeing them: they belong to
// the machine that handed them out, which is booted anew.
void reset_program_state();

}  // namespace shell
