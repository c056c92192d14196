#!/usr/bin/env bash
# Fails when a folder of src/ includes a header of a higher layer (or of a folder the order below
# does not know). Usage: scripts/check-layers.sh [SRC_DIR]   (default: the repository's src/)
# The order, low to high; a folder may include its own headers and those of any folder before it.
# curves and demo rest on the engine alone: their place only has to sit below what includes them.
set -euo pipefail

layers=(core engine platform state loading boot climb curves gadgets menus demo app server)
src="${1:-$(dirname "$0")/../src}"
[[ -d "$src" ]] || { echo "check-layers: no source folder $src" >&2; exit 2; }

declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done

faults=0
for dir in "$src"/*/; do
    folder=$(basename "$dir")
    if [[ -z "${rank[$folder]+x}" ]]; then
        echo "src/$folder: not in the layer order of scripts/check-layers.sh"
        faults=$((faults + 1))
        continue
    fi
    # Only project includes ("folder/file.h") name a layer; <...> are libraries.
    while IFS=: read -r file line text; do
        [[ "$text" =~ include[[:space:]]*\"([^/\"]+)/ ]] || continue # a bare "file.h" beside its includer
        target=${BASH_REMATCH[1]}
        if [[ -z "${rank[$target]+x}" ]]; then
            echo "${file#"$src"/}:$line: includes \"$target/...\", a folder not in the layer order"
            faults=$((faults + 1))
        elif ((rank[$target] > rank[$folder])); then
            echo "${file#"$src"/}:$line: $folder includes the higher layer $target"
            faults=$((faults + 1))
        fi
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*"' --include='*.h' \
                 --include='*.hpp' --include='*.cpp' --include='*.cc' --include='*.inl' "$dir" || true)
done

if ((faults > 0)); then
    echo "check-layers: $faults include(s) against the layer order (${layers[*]})"
    exit 1
fi
echo "check-layers: every include of $(basename "$(realpath "$src")")/ runs to its own or a lower layer"
