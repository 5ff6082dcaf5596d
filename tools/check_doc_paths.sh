#!/usr/bin/env bash
# Keeps the maps of the code true: fails when README.md or docs/ARCHITECTURE.md names a path
# (a `code` span whose first word holds a "/") that does not exist, when a row of the tap's
# road in docs/ARCHITECTURE.md names a function that is not defined in the file beside it, or
# when the trace's table there lacks an event that app/runner/trace_writer.cpp writes, or when
# the file table of board/README.md or game/README.md misses a file of its folder or names a
# class its file does not hold.
# Usage: tools/check_doc_paths.sh [ROOT]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"
folder_tables=(board/README.md game/README.md)
docs=(README.md docs/ARCHITECTURE.md "${folder_tables[@]}")
failed=0

for doc in "${docs[@]}"; do
  if [ ! -f "$doc" ]; then
    echo "check_doc_paths: $doc is missing"
    failed=1
    continue
  fi
  # The first word of every code span, with its line number.
  while IFS=: read -r line path; do
    [[ "$path" =~ ^[A-Za-z0-9_.][A-Za-z0-9_.*/-]*/[A-Za-z0-9_.*/-]*$ ]] || continue
    if ! compgen -G "$path" >/dev/null; then
      echo "check_doc_paths: $doc:$line: no such path: $path"
      failed=1
    fi
  done < <(grep -no '`[^`]*`' "$doc" | sed -E 's/^([0-9]+):`[[:space:]]*([^[:space:]`]*).*/\1:\2/')
done

# Rows "| N | what | `file` | `Class::Function` |": the function is defined in that file.
while IFS='|' read -r _ number _ file function _; do
  file=$(tr -d ' `' <<<"$file")
  function=$(tr -d ' `' <<<"$function")
  [ -n "$file" ] && [ -n "$function" ] || continue
  if [ ! -f "$file" ] || ! grep -qF "${function}(" "$file"; then
    echo "check_doc_paths: docs/ARCHITECTURE.md: tap step $(tr -d ' ' <<<"$number"):" \
      "$function is not defined in $file"
    failed=1
  fi
done < <(grep -E '^\| [0-9]+ \|' docs/ARCHITECTURE.md)

# Rows "| `folder/file` | `Class` or — | topic |": the class is declared or defined in the
# file, and every C++ file of the folder has a row.
for table in "${folder_tables[@]}"; do
  [ -f "$table" ] || continue
  folder=$(dirname "$table")
  listed=$(grep -oE '^\| `[^`]+` \|' "$table" | tr -d '|` ' || true)
  while IFS='|' read -r _ file class _; do
    file=$(tr -d ' `' <<<"$file")
    class=$(tr -d ' `' <<<"$class")
    [[ "$class" =~ ^[A-Za-z_][A-Za-z0-9_]*$ ]] && [ -f "$file" ] || continue
    if ! grep -qE "\b(class|struct) $class\b|\b$class::" "$file"; then
      echo "check_doc_paths: $table: $file holds no class $class"
      failed=1
    fi
  done < <(grep -E '^\| `[^`]+` \|' "$table")
  for file in $(find "$folder" -maxdepth 1 -type f \( -name '*.cpp' -o -name '*.h' \) | sort); do
    if ! grep -qxF "$file" <<<"$listed"; then
      echo "check_doc_paths: $table: no row for $file"
      failed=1
    fi
  done
done

# Every event the trace writer writes has a row in the trace's table.
for event in $(grep -oE '\{"ev", "[a-z_]+"\}' app/runner/trace_writer.cpp | cut -d'"' -f4 | sort -u); do
  if ! grep -qE "^\| \`$event\` \|" docs/ARCHITECTURE.md; then
    echo "check_doc_paths: docs/ARCHITECTURE.md: the trace event \"$event\" has no row"
    failed=1
  fi
done

if [ "$failed" -ne 0 ]; then
  echo "check_doc_paths: FAILED"
  exit 1
fi
echo "check_doc_paths: every path and function the maps name exists"
