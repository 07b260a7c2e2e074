# Sourced by ./run after the build: says where the programs are, and keeps the
# frame file (nmr.frm in the directory MPSTMP, PSTTMP or TMP names, else in
# the current directory, which for ./run is the checkout) beside the machine
# state when none of the three is set, by setting TMP to the state directory.
# run_environment CHECKOUT
run_environment() {
    echo "The programs are in $1/build/src: smooth98, pc98vm, smooth98-batch."
    if [ -n "${MPSTMP+set}${PSTTMP+set}${TMP+set}" ]; then
        return
    fi
    TMP="${PC98_STATE:-${XDG_STATE_HOME:-$HOME/.local/state}/smooth98}"
    export TMP
    mkdir -p "$TMP"
    echo "The frame file is $TMP/${ZEPFRM:-nmr.frm} (none of MPSTMP, PSTTMP and TMP is set)."
}
