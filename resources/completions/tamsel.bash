# bash completion for tamsel: options, format names, field names, files for --dump.
# Kept beside the program's option table (src/cli/options.cpp): a new option goes in both.

_tamsel() {
    local cur prev
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD - 1]}
    local formats="binary16 bfloat16 binary32 binary64 x87 binary128 f16 bf16 f32 f64 f80 f128
        float8_e4m3fn float8_e5m2 float8_e4m3fnuz float8_e5m2fnuz float6_e3m2fn float6_e2m3fn float4_e2m1fn float8_e8m0fnu e4m3 e5m2 e4m3fnuz e5m2fnuz e3m2 e2m3 e2m1 e8m0
        float16 half float32 float64 double longdouble <f2 >f2 <f4 >f4 <f8 >f8"
    local fields="decimal hex bytes exact shortest class hexfloat sign exponent fraction next prev"
    local options="--format --hex --bytes --dump --big-endian --stride --skip --count --packed --saturate --table --fields
        --spaced --json --quiet --help --version"

    # --option=value: complete the value.
    if [[ $cur == --*=* ]]; then
        prev=${cur%%=*}
        cur=${cur#*=}
    fi
    case $prev in
        -f | --format | --table)
            COMPREPLY=($(compgen -W "$formats" -- "$cur"))
            return
            ;;
        --fields)
            # A comma-separated list: complete the last name.
            local done=${cur%,*} last=${cur##*,}
            [[ $cur == *,* ]] && done+="," || done=""
            COMPREPLY=($(compgen -P "$done" -W "$fields" -- "$last"))
            compopt -o nospace 2>/dev/null
            return
            ;;
        --dump)
            COMPREPLY=($(compgen -f -- "$cur"))
            compopt -o filenames 2>/dev/null
            return
            ;;
        -j | --skip | -N | --count | --stride)
            return
            ;;
    esac
    if [[ $cur == -* && $cur != -[0-9.]* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi
    # After --dump, every VALUE is one more file.
    local word
    for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
        if [[ $word == --dump || $word == --dump=* ]]; then
            COMPREPLY=($(compgen -f -- "$cur"))
            compopt -o filenames 2>/dev/null
            return
        fi
    done
}
complete -F _tamsel tamsel
