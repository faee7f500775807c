// The gallery's 28 examples. Abbreviations: p is pi, q the square root, r the distance from the
// origin, s its square and t the polar angle; "." and "," are the decimal mark and the argument
// separator of whatever number format is current.
#include "apps/implicit/gallery/gallery.h"

namespace Implicit {

const char *const CGallery::CRoom::specs[kExamples] = {
    // 1: two families of rings, a moire.
    "5 0 0 .01 000/3 SIN(60(s))>0`550/1 SIN(60((X-.2)^2+Y^2))>0",
    // 2: the lattice of a product of waves.
    "5 0 0 .05 ff0/fff ABS(SIN(X)*SIN(Y))<.05`5f5/fd8 SIN(X)+SIN(Y)>1.5`f00/fff COS(X)*COS(Y)>.9`"
    "808/0ff ABS(COS(X)+COS(Y))<.05",
    // 3: the products of the cells' coordinates, seven residues.
    "5 0 10 .04 000/fff (FLOOR(X)*FLOOR(Y))MOD 7=0`008/ff8 (FLOOR(X)*FLOOR(Y))MOD 7=1`"
    "080/f8f (FLOOR(X)*FLOOR(Y))MOD 7=2`088/f88 (FLOOR(X)*FLOOR(Y))MOD 7=3`800/8ff (FLOOR(X)*FLOOR(Y))MOD 7=4`"
    "808/8f8 (FLOOR(X)*FLOOR(Y))MOD 7=5`880/8ff (FLOOR(X)*FLOOR(Y))MOD 7=6",
    // 4: sums of squares of the cells' coordinates, four residues.
    "1 0 0 .08 800 (FLOOR(X)^2+FLOOR(Y)^2)MOD 4=0`f0a (FLOOR(X)^2+FLOOR(Y)^2)MOD 4=1`"
    "fff (FLOOR(X)^2+FLOOR(Y)^2)MOD 4=2`f88 (FLOOR(X)^2+FLOOR(Y)^2)MOD 4=3",
    // 5: a three-armed spiral in a disc.
    "5 0 0 .025 fd0/ff0 s<9`00f/f00 SIN(3(t)-2r)>0 AND s<9`f00/0f0 ABS(r-3)<.05",
    // 6
    "5_ 0 0 .075 00f Y>10SIN(10X)SIN(10Y)`d00 Xq3-Y>20SIN(8X-6Y)SIN(6X+8Y)`080 Xq3+Y<-20SIN(6X-8Y)SIN(8X+6Y)",
    // 7: hills under a wavy sky, a sun and a ribbon.
    "5_ 0 0 .07 410/ff0 Y<SIN(X)+.5SIN(2.3X)-3`06a/008 Y>3+COS(.7X)`f00 (X-7)^2+(Y-4)^2<2`"
    "ffc/fa0 ABS(Y-3.5-COS(.7X)-.3SIN(3X))<.08",
    // 8: hearts.
    "5_ 0 0 .012 f00 (s-1)^3<X^2Y^3`f00 (s-.3)^3<.3X^2Y^3`f00 ABS((s-1)^3-X^2Y^3)<.003",
    // 9: a turned checkerboard under a target.
    "5 0 0 .05 033/fc0 (FLOOR(X+Y)+FLOOR(X-Y))MOD 2=0`d00 s<4`fff s<2`800 s<1",
    // 10: hyperbolas and a lattice of rounded squares.
    "5 0 0 .03 4/ff0 ABS(SIN(X*Y))<.1`1/0ff ABS(SIN(X^2-Y^2))<.1`7/ff8 ABS(COS(2X)+COS(2Y))<.1`0/ff8 s<.25",
    // 11: nested squares, seven bands.
    "5_ .25 .25 .025 600/0ff (FLOOR(2MAX(ABS(X),ABS(Y))))MOD 7=0`630/08f (FLOOR(2MAX(ABS(X),ABS(Y))))MOD 7=1`"
    "630/08f (FLOOR(2MAX(ABS(X),ABS(Y))))MOD 7=2`a50/ff0 (FLOOR(2MAX(ABS(X),ABS(Y))))MOD 7=3`"
    "a50/ff0 (FLOOR(2MAX(ABS(X),ABS(Y))))MOD 7=4`fa5/fd0 (FLOOR(2MAX(ABS(X),ABS(Y))))MOD 7=5`"
    "fa5/fd0 (FLOOR(2MAX(ABS(X),ABS(Y))))MOD 7=6",
    // 12: a target with cross hairs.
    "5 0 0 .025 f00 ABS(r-1)<.1`ff0 ABS(r-2)<.1`0af ABS(r-3)<.1`000 ABS(X)<.05 OR ABS(Y)<.05`048 s>16",
    // 13: a sunrise over the sea.
    "5 0 0 .03 005 Y<-1.5+.2SIN(3X)`f00 X^2+(Y-.5)^2<1`ff0 ABS(SIN(8(t)))>.95 AND s>2 AND s<9",
    // 14: fine rings in five colours.
    "5 0 0 .002 0/ff5 (FLOOR(40r))MOD 5=0`1/df0 (FLOOR(40r))MOD 5=1`2/0fa (FLOOR(40r))MOD 5=2`"
    "3/0af (FLOOR(40r))MOD 5=3`4/800 (FLOOR(40r))MOD 5=4",
    // 15: two spirals crossing.
    "5 0 0 .04 00f/88f SIN(2(t)+3r)>0`f00 SIN(2(t)-3r)>0 AND SIN(2(t)+3r)>0`a00/bb8 ABS(r-2)<.1",
    // 16: three bent waves, a moire.
    "5 0 0 .07 00f/aaf SIN(X+2SIN(Y))>.5`f00/faa SIN(Y+2SIN(X))>.5`0f0/afa COS(X+Y+2SIN(X-Y))>.5",
    // 17: a flower.
    "5a 0 0 .025 fff s<9`7/f00 r<2+SIN(5(t))`800/0f0 r<1.5+.5COS(5(t))`c08/000 r<.6`fd6 ABS(r-2.8)<.05",
    // 18: products of the cells' coordinates, four residues.
    "5a 0 0 .2 a05 (FLOOR(X/2)*FLOOR(Y/2))MOD 4=0`55a (FLOOR(X/2)*FLOOR(Y/2))MOD 4=1`"
    "ffa (FLOOR(X/2)*FLOOR(Y/2))MOD 4=2`faa (FLOOR(X/2)*FLOOR(Y/2))MOD 4=3",
    // 19: a chirp and its mirror.
    "5 0 0 .025 0af/eb4 Y<SIN(X^2)`f00/d00 ABS(X-SIN(Y^2))<.05",
    // 20: a checkerboard, a circle, a dot and the axes' hyperbola.
    "5 0 0 .02 050 (FLOOR(4X)+FLOOR(4Y))MOD 2=0`000 ABS(s-2)<.02`f00 s<.5`ff0 ABS(X*Y)<.01",
    // 21
    "1 0 0 .2 000+1 gcd(X,Y)=1`f00 gcd(X,Y)MOD2=0`ff0 gcd(X,Y)MOD3=0`0f0 gcd(X,Y)MOD5=0`00f gcd(X,Y)MOD7=0",
    // 22
    "5 0 0 .05 000+1/0ff COS(1.5(SIN(X)-SIN(Y)))+COS(X+Y)<.001`f00+1/0f0 COS(1.5(SIN(X)+SIN(Y)))-COS(X+Y)<.001",
    // 23: a night sky of dots above the ground, and a moon.
    "5 0 0 .1 005 Y<-4`ff0 ABS(SIN(X)*SIN(Y))>.9 AND Y>-4`f03 (X-6)^2+(Y-4)^2<4",
    // 24: where two waves part.
    "5_ 0 0 .05 010/f00 SIN(s)>COS(X*Y)",
    // 25: six wavy bands down from the top.
    "8 0 0 .06544984694978736 0 FLOOR(-Y/2+.3SIN(X))=0`1 FLOOR(-Y/2+.3SIN(X))=1`2 FLOOR(-Y/2+.3SIN(X))=2`"
    "3 FLOOR(-Y/2+.3SIN(X))=3`800 FLOOR(-Y/2+.3SIN(X))=4`5 FLOOR(-Y/2+.3SIN(X))=5",
    // 26: a checkerboard of waves under rings.
    "5_ 0 0 .1 0/cff SIN(X)*SIN(Y)>0`1/fcf COS(r)>.5",
    // 27
    "5 0 0 .05 0 ASIN(SIN(X))^2+ASIN(SIN(Y))^2<16^-1p^2`1 ASIN(SIN(X))^2+ASIN(COS(Y))^2<16^-1p^2`"
    "2 ASIN(COS(X))^2+ASIN(SIN(Y))^2<16^-1p^2",
    // 28
    "5 0 0 .1 f00 SIN(X)=COS(Y)`f55/a00 SIN(X)=COS(Y+.2)`faa/500 SIN(X)=COS(Y+.4)`0f0 SIN(X)=COS(Y+.6)`"
    "5f5/0a0 SIN(X)=COS(Y+.8)`afa/050 SIN(X)=COS(Y+1)`00f SIN(X)=COS(Y+1.2)`55f/00a SIN(X)=COS(Y+1.4)`"
    "aaf/005 SIN(X)=COS(Y+1.6)`ff0/a0a SIN(X)=COS(Y+1.8)",
};

}  // namespace Implicit
