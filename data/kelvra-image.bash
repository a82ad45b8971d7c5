# bash completion for kelvra-image
_kelvra_image() {
  local cur prev
  cur=${COMP_WORDS[COMP_CWORD]}
  prev=${COMP_WORDS[COMP_CWORD-1]}
  case $prev in
    -o)
      COMPREPLY=($(compgen -f -X '!*.png' -- "$cur") $(compgen -d -- "$cur") $(compgen -W '-' -- "$cur"))
      return ;;
    -d)
      COMPREPLY=($(compgen -d -- "$cur"))
      return ;;
    -s)
      COMPREPLY=($(compgen -W '64 128 256 512 1024' -- "$cur"))
      return ;;
    -j)
      COMPREPLY=($(compgen -W "$(seq 1 "$(nproc 2>/dev/null || echo 4)")" -- "$cur"))
      return ;;
  esac
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W '-o -d -s -j --info --json --help --version' -- "$cur"))
    return
  fi
  COMPREPLY=($(compgen -f -X '!*.[kK][vV][dD]' -- "$cur") $(compgen -d -- "$cur"))
}
complete -o filenames -F _kelvra_image kelvra-image
