# How a scripted test says a check failed (sourced by session_lib.bash,
# batch_lib.bash and the tests of many checks). One meaning of fail: the
# failure is said and counted, and the test goes on to its other checks;
# end_checks [LINE] ends the test, failed (status 1) when any check failed,
# else printing LINE. give_up says a failure nothing after it can be checked
# without, and ends the test at once.
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
end_checks() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures failed" >&2
        exit 1
    fi
    [ $# -eq 0 ] || echo "$1"
}
give_up() {
    echo "FAIL: $*" >&2
    exit 1
}
