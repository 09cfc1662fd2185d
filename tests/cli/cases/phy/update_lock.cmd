# A PHY write holds the adapter's flash lock, as a flash write does: with a
# slow PHY (one second a write) the lock is seen held while the update runs,
# and free again after it.
{ printf '\007\005\000\000'; head -c 4091 /dev/zero; printf '\002'; } > img; tvcli phy --update 1 img > update.txt & i=0; while flock -n /run/lock/tva-flash-TVA0000020.lock true && [ $i -lt 500 ]; do i=$((i+1)); sleep 0.01; done; flock -n /run/lock/tva-flash-TVA0000020.lock true || echo "held during the update"; wait $!; echo "update exit $?"; flock -n /run/lock/tva-flash-TVA0000020.lock true && echo "free after it"
tail -n 1 update.txt
