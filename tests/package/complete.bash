# Usage: bash complete.bash COMPLETION_FILE 'LINE'
# Loads COMPLETION_FILE as bash-completion does and prints what it offers for LINE, one
# candidate per line.
# shellcheck disable=SC1090,SC1091
source /usr/share/bash-completion/bash_completion
source "$1"
line=$2
read -ra COMP_WORDS <<<"$line"
[[ $line == *" " ]] && COMP_WORDS+=("")
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
COMP_LINE=$line
COMP_POINT=${#line}
command=${COMP_WORDS[0]}
registered=$(complete -p "$command") || exit 1
function=$(sed -E 's/.* -F ([^ ]+) .*/\1/' <<<"$registered")
"$function" "$command" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
printf '%s\n' "${COMPREPLY[@]}"
