# Defaults by port mode: 225/1125 us in HBA mode, 5/25 us otherwise;
# given values are range-checked without wrapping (4294967296 is not 0).
tvcli vhba --intr 1/0 -c on
tvcli vhba --intr 2/0 -c ON
tvcli vhba --intr 1/1 -c on 100 0
tvcli vhba --intr 1/0 -c off 0 0
grep -E 'coalesce|delay|latency' /etc/tva.conf
tvcli vhba --query 1/1
tvcli vhba --intr 1/0 -c on 300 10
tvcli vhba --intr 1/0 -c on 10 1126
tvcli vhba --intr 1/0 -c on 4294967296 10
tvcli vhba --intr 1/0 -c on 10 4294967297
tvcli vhba --intr 1/0 -c on 10
tvcli vhba --intr 1/0 -c on 1a 10
tvcli vhba --intr 1/0 -c on -1 10
tvcli vhba --intr 1/0 -x on
tvcli vhba --intr 1/0 -c yes
grep -E 'coalesce|delay|latency' /etc/tva.conf
