#!/usr/bin/env bash
# Runs one libFuzzer harness over its seeds, then fuzzes it for $KIV_FUZZ_SECONDS seconds (60 unless set). The corpus
# that it grows stays in corpus/NAME of the build folder for the next run; what it finds lands in findings/NAME, and
# once mended belongs among the seeds. --words gives the fuzzer the words of the seeds, the vocabulary of a text format.
# $KIV_FUZZ_SEED, where set, fixes the fuzzer's random choices, so that a run finds again what an earlier one found;
# $KIV_FUZZ_RUNS, where set, also ends it after that many inputs, so that a quicker machine does not go further.
# usage: cmake/fuzz.sh HARNESS SEEDS [--words] [libFuzzer options...]
set -euo pipefail

harness=$1 seeds=$2
shift 2
name=$(basename "$harness")
build=$(dirname "$(dirname "$harness")")
corpus=$build/corpus/$name findings=$build/findings/$name
mkdir -p "$corpus" "$findings"

options=(${KIV_FUZZ_SEED:+-seed="$KIV_FUZZ_SEED"})
for option; do
    if [ "$option" = --words ]; then
        grep -rohaE '[A-Za-z]{4,}' "$seeds" | sort -u | sed 's/.*/"&"/' > "$build/corpus/$name.words"
        options+=(-dict="$build/corpus/$name.words")
    else
        options+=("$option")
    fi
done

mapfile -t seed_files < <(find "$seeds" -type f | sort)
[ ${#seed_files[@]} -gt 0 ] || { echo "$seeds holds no seeds" >&2; exit 1; }
echo "Running $name over its ${#seed_files[@]} seeds"
"$harness" "${options[@]}" -artifact_prefix="$findings/" "${seed_files[@]}"

# libFuzzer takes a time of 0 as no limit; here it means the seeds alone.
seconds=${KIV_FUZZ_SECONDS:-60}
[ "$seconds" -gt 0 ] || exit 0
echo "Fuzzing $name for $seconds s"
exec "$harness" "${options[@]}" ${KIV_FUZZ_RUNS:+-runs="$KIV_FUZZ_RUNS"} -max_total_time="$seconds" \
    -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$seeds"
