#!/usr/bin/env bash
# Prints the size of a web site folder, whole and gzipped file by file, and
# fails when it is more than 1.5 MB, or more than 500 KB gzipped.
#
#   scripts/web-site-size.sh SITE_DIR
set -euo pipefail
site=$1
limit_bytes=1500000
limit_gzipped=500000
bytes=0
gzipped=0
for file in "$site"/*; do
    [ -f "$file" ] || continue
    bytes=$((bytes + $(stat -c %s "$file")))
    gzipped=$((gzipped + $(gzip -9 -c "$file" | wc -c)))
done
echo "site $site: $bytes bytes, $gzipped bytes gzipped"
if [ "$bytes" -gt "$limit_bytes" ] || [ "$gzipped" -gt "$limit_gzipped" ]; then
    echo "error: the site must be at most $limit_bytes bytes and $limit_gzipped gzipped" >&2
    exit 1
fi
