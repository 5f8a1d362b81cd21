# Time against size for each growing figure and its floor, from bench/run's
# bench.dat (gnuplot -e "data='...'; out='...'" bench/plot.gp).
set terminal pngcairo size 1100,700 font ",10"
set output out
set logscale xy
set format x "%.0s %cB"
set format y "%.0s %cs"
set xrange [800:1.5e8]
set xlabel "script size (bytes)"
set ylabel "median time (s)"
set key top left
set grid
set title "PELMOMEN: cost against script size (dashed: the floor)"
p(f, r) = sprintf("< awk '$1 == \"%s\" && $2 == \"%s\"' %s", f, r, data)
figures = "checksum read save open"
plot for [i = 1:4] p(word(figures, i), "product") using 4:5 with linespoints lw 2 lc i title word(figures, i), \
     for [i = 1:4] p(word(figures, i), "product") using 4:6 with lines dt 2 lw 1 lc i title word(figures, i)." floor"
