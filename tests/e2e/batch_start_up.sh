#!/usr/bin/env bash
# smooth98-batch asks the processor which vector forms it may take of the C
# library, which asked once at start-up: the compiler's own way links a
# start-up routine (__cpu_indicator_init) that asks the processor again, at
# every start of every process, and in a virtual machine each question is a
# trip to the host that costs a single-file run a noticeable part of its time.
source "$(dirname "$0")/batch_lib.bash" "$1"
command -v nm >/dev/null || {
    echo "SKIP: nm is needed (binutils)"
    exit 77
}

nm "$batch" >symbols.txt || fail "nm could not read $batch"
grep -q ' main$' symbols.txt || fail "nm found no main in $batch"
if grep -E ' __cpu_indicator_init$| __cpu_model$' symbols.txt >found.txt; then
    fail "the compiler's processor check is in $batch: $(tr '\n' ' ' <found.txt)"
fi

end_checks "batch_start_up: all passed"
