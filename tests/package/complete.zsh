# Usage: zsh -f complete.zsh COMPLETION_FOLDER 'LINE'
# Types LINE and a tab into an interactive zsh whose completions come from COMPLETION_FOLDER,
# and prints what completion offers, one candidate per line.
zmodload zsh/zpty
setup=$(mktemp)
trap 'rm -f $setup' EXIT
cat >$setup <<SETUP
PS1=''
fpath=(${(q)1} \$fpath)
autoload -Uz compinit && compinit -u -D
zstyle ':completion:*' list-grouped false
# Every candidate that completion adds is also printed, between markers.
compadd() {
  local -a found
  builtin compadd -O found "\$@"
  (( \$#found )) && print -rl -- "<<"\${^found}">>"
  builtin compadd "\$@"
}
zle -C complete-capture complete-word _main_complete
bindkey '^I' complete-capture
SETUP
zpty z zsh -f -i
zpty -w z "source ${(q)setup}"
zpty -w z "$2"$'\t'
# The end marker, typed in two pieces so that the shell's echo of the line is no marker.
zpty -w z $'\C-u'"print -r -- '<''<end>>'"
output=""
while [[ $output != *'<<end>>'* ]]; do
  zpty -r -t z line 2>/dev/null && output+=$line || sleep 0.05
done
zpty -d z
print -r -- "$output" | tr -d '\r' | grep -o '<<[^<>]*>>' | sed 's/^<<//; s/>>$//' | grep -vx end
