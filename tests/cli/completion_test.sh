#!/usr/bin/env bash
# The bash completion of tamsel, called as bash calls it: what it offers after each word.
set -u
source "$1"
compopt() { :; }  # only inside a completion that bash runs
failures=0

offers() {  # offers "EXPECTED" WORD...: the completion of the last word
    local expected=$1
    shift
    COMP_WORDS=(tamsel "$@")
    COMP_CWORD=$#
    COMPREPLY=()
    _tamsel
    local got="${COMPREPLY[*]}"
    if [[ $got != "$expected" ]]; then
        echo "tamsel $*<TAB>: expected '$expected', got '$got'"
        failures=$((failures + 1))
    fi
}

offers "--format --fields" --f
offers "binary16 binary32 binary64 binary128" -f bin
offers "float8_e4m3fn float8_e5m2 float8_e4m3fnuz float8_e5m2fnuz float6_e3m2fn float6_e2m3fn float4_e2m1fn float8_e8m0fnu float16 float32 float64" --format flo
offers "e4m3 e4m3fnuz" -f e4
offers "e2m3 e2m1" --table e2
offers "--table" --t
offers "--packed" --p
offers "<f2 <f4 <f8" -f "<"
offers "hex hexfloat" --fields hex
offers "decimal,next" --fields decimal,ne
offers "--stride --skip --saturate --spaced" --s
offers "" -1.5
cd "$(mktemp -d)" && touch dump-a.bin dump-b.bin
offers "dump-a.bin dump-b.bin" --dump dump
offers "dump-a.bin dump-b.bin" --dump dump-a.bin dump
exit $((failures > 0))
