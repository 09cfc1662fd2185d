#tvasim --trace
# Every check of the words comes before anything is sent: serial of 12
# characters, card type 0 or past 32 bits, port count 0 or past one byte,
# WWN, an M11 (card type 11) without its MAC, an M01 with one, a bad MAC,
# options twice, without a value or unknown, capabilities unknown or (with a
# MAC) without CNA or NIC, a card type of no model, an ASIC block of 16 bytes.
tvcli mfg --update 1 SN0123456789 PN1 12 2 HBA 10:00:00:16:57:0a:00:00
tvcli mfg --update 1 SN1 PN1 0 2 HBA 10:00:00:16:57:0a:00:00
tvcli mfg --update 1 SN1 PN1 4294967308 2 HBA 10:00:00:16:57:0a:00:00
tvcli mfg --update 1 SN1 PN1 12 0 HBA 10:00:00:16:57:0a:00:00
tvcli mfg --update 1 SN1 PN1 12 256 HBA 10:00:00:16:57:0a:00:00
tvcli mfg --update 1 SN1 PN1 12 2 HBA 10:00:00:16:57:0a:00
tvcli mfg --update 1 SN1 PN1 11 2 CNA 10:00:00:16:57:0a:00:00
tvcli mfg --update 1 SN1 PN1 11 2 CNA 10:00:00:16:57:0a:00:00 --cap CNA
tvcli mfg --update 1 SN1 PN1 1 2 HBA 10:00:00:16:57:0a:00:00 00:16:57:0a:00:10
tvcli mfg --update 1 SN1 PN1 11 2 CNA 10:00:00:16:57:0a:00:00 00:16:57:0a:00:1
tvcli mfg --update 1 SN1 PN1 12 2 HBA 10:00:00:16:57:0a:00:00 --cap HBA --cap CNA
tvcli mfg --update 1 SN1 PN1 12 2 HBA 10:00:00:16:57:0a:00:00 --cap
tvcli mfg --update 1 SN1 PN1 12 2 HBA 10:00:00:16:57:0a:00:00 --caps HBA
tvcli mfg --update 1 SN1 PN1 12 2 HBA 10:00:00:16:57:0a:00:00 --cap HBA,ETH
tvcli mfg --update 1 SN1 PN1 12 2 NIC 10:00:00:16:57:0a:00:00 00:16:57:0a:00:10 --cap HBA,FC16G
tvcli mfg --update 1 SN1 PN1 825 2 HBA 10:00:00:16:57:0a:00:00
head -c 16 /dev/zero > short.bin
tvcli mfg --update 1 SN1 PN1 12 2 NIC 10:00:00:16:57:0a:00:00 --ablk short.bin
