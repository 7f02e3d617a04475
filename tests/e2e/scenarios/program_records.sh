#!/usr/bin/env bash
# The program file's records, read the way other programs read them, without
# running it: string 1 is the name the display settings list, string 2 the
# project's title, and there is no string 3; the type library, resource
# TYPELIB 1, loads without being registered and holds the project Project1
# with the default interface of each form, dual on IDispatch, under the
# GUIDs that src/lumra.idl fixes.
source "$(dirname "$0")/../e2e.sh"

readonly IDL=$(dirname "$0")/../../../src/lumra.idl
declare -A STRINGS=([1]="Lumra Saver" [2]="SCRNSAVE:LumraSaver" [3]="")
FORMS=(_frmSaver _frmConfig _frmPreview)

# The GUID of "library NAME" or "interface NAME" in the IDL: the last uuid(...)
# before it.
idl_guid() {
  awk -v name="$1" '
    match($0, /uuid\([^)]*\)/) { guid = tolower(substr($0, RSTART + 5, RLENGTH - 6)) }
    ($1 == "library" || $1 == "interface") && $2 == name { print guid; exit }' "$IDL"
}

e2e_begin
e2e_wine "$LUMRA_E2E_BIN/record_reader.exe" "$E2E_SCR_DOS" || e2e_fail "record_reader: exit $?"
printf '%s\n' "$E2E_OUT" | sed 's/^/   reader: /'

for id in 1 2 3; do
  e2e_expect_eq "string $id" "${STRINGS[$id]}" "$(e2e_value "string\.$id")"
done
e2e_expect_eq "type library" "Project1 $(idl_guid Project1)" "$(e2e_value library)"
e2e_expect_eq "type infos" "${#FORMS[@]}" "$(e2e_value types)"
for form in "${FORMS[@]}"; do
  seen=$(printf '%s\n' "$E2E_OUT" | sed -n "s/^type\.[0-9]*=\($form .*\)/\1/p")
  e2e_expect_eq "type info $form" "$form dispatch dual IDispatch $(idl_guid "$form")" "$seen"
done
