#pragma once

// A country file of four countries in the shape of cty.dat, for tests that need calls placed: Poland and
// England in Europe (ITU zones 28 and 27), Germany in zone 28 like Poland, the United States in North
// America (zone 8).
inline constexpr const char* kSmallCountryFile =
    "Poland:                   15:  28:  EU:   52.28:   -18.67:    -1.0:  SP:\n"
    "    3Z,HF,SN,SO,SP,SQ,SR;\n"
    "England:                  14:  27:  EU:   52.77:     1.47:     0.0:  G:\n"
    "    2E,G,M;\n"
    "Fed. Rep. of Germany:     14:  28:  EU:   51.00:   -10.00:    -1.0:  DL:\n"
    "    DA,DB,DC,DD,DE,DF,DG,DH,DI,DJ,DK,DL,DM,DN,DO,DP,DQ,DR;\n"
    "United States:            05:  08:  NA:   37.53:    91.67:     5.0:  K:\n"
    "    AA,K,N,W;\n";
