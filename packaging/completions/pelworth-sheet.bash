# bash completion for pelworth-sheet                                     -*- shell-script -*-
# Every option of `pelworth-sheet --help` is listed here; the package test checks that none
# is missing.

_pelworth_sheet() {
    local cur prev words cword split
    _init_completion -s || return

    case $prev in
        --level)
            # A list such as 1-3,7,15: complete the level after the last comma.
            local head=""
            [[ $cur == *,* ]] && head=${cur%,*},
            local levels="1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18"
            [[ -z $head ]] && levels="random $levels"
            COMPREPLY=($(compgen -P "$head" -W "$levels" -- "${cur##*,}"))
            return
            ;;
        --format)
            COMPREPLY=($(compgen -W "text json pdf html anki forms gift moodle" -- "$cur"))
            return
            ;;
        --question-type)
            COMPREPLY=($(compgen -W "numerical shortanswer" -- "$cur"))
            return
            ;;
        --columns)
            COMPREPLY=($(compgen -W "1 2 3 4" -- "$cur"))
            return
            ;;
        --space)
            COMPREPLY=($(compgen -W "none small large" -- "$cur"))
            return
            ;;
        --size)
            COMPREPLY=($(compgen -W "normal large" -- "$cur"))
            return
            ;;
        --uniforms)
            _filedir
            COMPREPLY+=($(compgen -W "-" -- "$cur"))
            return
            ;;
        --output | -o)
            _filedir
            COMPREPLY+=($(compgen -W "-" -- "$cur"))
            return
            ;;
        --count | --seed | --title | --versions)
            # A number or a title of the user's own.
            return
            ;;
    esac

    $split && return

    if [[ $cur == -* ]]; then
        # New options of pelworth-sheet (such as --steps or --versions) go here, and their
        # values above.
        local options="--level --count --seed --uniforms --format --question-type --answers --steps --versions --columns
            --space --size --title --output -o --help -h --version"
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
    fi
} &&
    complete -F _pelworth_sheet pelworth-sheet

# ex: filetype=sh
