#!/usr/bin/env bash
# Checks one built program or shared library for Debian's hardening set with
# hardening-check, plus the control-flow protection that hardening-check
# cannot see here, at the entry of FUNCTION (main by default).
# Usage: check-hardening.sh PROGRAM [FUNCTION]
set -u
program=$1 function=${2:-main}
if ! command -v hardening-check >/dev/null; then
  echo "hardening-check not found (apt-get install devscripts)" >&2
  exit 1
fi

# hardening-check looks for the IBT and SHSTK property, which the linker
# drops because Debian 12's own start-up objects (crt1.o) lack it: no program
# linked here carries it. -fcf-protection shows instead as endbr64 at the
# entry of every function whose address can be taken, main among them.
hardening-check --nocfprotection "$program" || exit 1
first_instruction=$(objdump --disassemble="$function" --no-show-raw-insn "$program" |
                    grep -A1 "<$function>:" | tail -n 1)
case "$first_instruction" in
  *endbr64*) echo " Control flow protection: yes ($function starts with endbr64)" ;;
  *) echo " Control flow protection: no, $function starts with:$first_instruction" >&2; exit 1 ;;
esac
