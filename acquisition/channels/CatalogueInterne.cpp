// The catalogue built into the program, used when no catalogue file exists
// and as the starting point of the first save of the sensor list.
#include "Catalogue.h"

const QString &texteCatalogueInterne()
{
    static const QString texte = QString::fromUtf8(R"CAT([Capteurs]
Nombre=8

[Capteur6]
0V=0
1V=10
Nom=T
Unite=°C
Signif=Température
Aide=
Titre=
Mini=0
Maxi=50
Spectrine=0
Chromaview=0

[Capteur7]
0V=0
1V=10
Nom=A
Unite=
Signif=Absorbance
Aide=Pensez à étalonner
Titre=Spectrine
Mini=0
Maxi=3
Spectrine=1
Chromaview=0

[Capteur8]
0V=0
1V=1
Nom=A
Unite=
Signif=Absorbance
Aide=Pensez à étalonner
Titre=Chromaview
Mini=0
Maxi=3
Spectrine=0
Chromaview=1
NbreDecimale=2

[Capteur1]
0V=0
1V=1000
Nom=P
Unite=hPa
Signif=
Aide=
Titre=Pressiomètre
Mini=0
Maxi=2000
Spectrine=0
Chromaview=0

[Capteur2]
0V=0
1V=7
Nom=pH
Unite=
Signif=pHmètre
Aide=
Titre=
Mini=0
Maxi=14
Spectrine=0
Chromaview=0
NbreDecimale=1

[Capteur3]
0V=0
1V=1
Nom=sigma
Unite=mS/cm
Signif=Conductimètre
Aide=
Titre=
Mini=0
Maxi=2
Spectrine=0
Chromaview=0
NbreDecimale=2

[Capteur4]
0V=0
1V=12.5
Nom=cO2
Unite=%
Signif=Oxymètre
Aide=
Titre=
Mini=0
Maxi=25
Spectrine=0
Chromaview=0

[Capteur5]
0V=0
1V=50
Nom=U
Unite=%
Signif=Hygromètre
Aide=
Titre=
Mini=0
Maxi=100
Spectrine=0
Chromaview=0
NbreDecimale=1

[Capsule1]
Reco=127
Gene=0
Symb=fcard
Unite=coups/min
Min0=0
Max0=200
Min4=0
Max4=1
UseEF0=1
Signif=Fréquence cardiaque
Capteur=Rythme cardiaque
Titre=Rythme cardiaque
Dravinor=TN0127

[Capsule2]
Reco=23
Gene=0
Symb=U
Unite=
Min0=0
Max0=1
Min4=0
Max4=-1
UseEF0=1
Signif=Tension
Capteur=Synchro analogique
Titre=Synchro analogique
Dravinor=TN0023

[Capsule3]
Reco=30
Gene=0
Symb=U
Unite=
Min0=0
Max0=1
Min4=0
Max4=0
UseEF0=1
Signif=Déclenchement
Capteur=Synchro
Titre=Synchro
Dravinor=TN0030

[Capsule4]
Reco=35
Gene=0
Symb=p
Unite=hPa
Min0=0
Max0=250
Min4=-25
Max4=+25
UseEA4=1
Signif=Pression sanguine
SignifBis=Variation de pression
Capteur=Pression sanguine 250 hPa
CapteurBis=Variation de pression sanguine ±25 hPa
Titre=Pression sanguine 250 hPa
TitreBis=Variation de pression sanguine ±25 hPa
Dravinor=TN0035

[Capsule5]
Reco=42
Gene=0
Symb=B
Unite=T
Min0=-0.04
Max0=+.04
Min4=-0.004
Max4=+0.004
UseEA4=1
Signif=Champ magnétique
SignifBis=Champ magnétique
Capteur=Teslamètre ±40 mT
CapteurBis=Teslamètre ±4 mT
Titre=Teslamètre ±40 mT
TitreBis=Teslamètre ±4 mT
Dravinor=TN0042

[Capsule6]
Reco=48
Gene=0
Symb=P
Unite=hPa
Min0=0
Max0=1500
Min4=0
Max4=1
Signif=Pression
Capteur=Pressiomètre 1500 hPa
Titre=Pressiomètre 1500 hPa
Dravinor=TN0048

[Capsule7]
Reco=60
Gene=0
Symb=U
Unite=V
Min0=-0.100
Max0=0.100
Min4=0
Max4=1
Signif=Tension
Capteur=Voltmètre ±0,1 V
Titre=Voltmètre ±0,1 V
Dravinor=TN0060

[Capsule8]
Reco=70
Gene=0
Symb=U
Unite=V
Min0=-2
Max0=2
Min4=0
Max4=1
Signif=Tension
Capteur=Voltmètre ±2 V
Titre=Voltmètre ±2 V
Dravinor=TN0070

[Capsule9]
Reco=80
Gene=0
Symb=U
Unite=V
Min0=-6
Max0=6
Min4=0
Max4=1
Signif=Tension
Capteur=Voltmètre ±6 V
Titre=Voltmètre ±6 V
Dravinor=TN0080

[Capsule10]
Reco=91
Gene=1
Symb=P
Unite=W
Min0=0
Max0=150
Min4=0
Max4=15
UseEA4=1
Signif=Puissance
SignifBis=Puissance
Capteur=Wattmètre 150 W
CapteurBis=Wattmètre 15 W
Titre=Wattmètre 150 W
TitreBis=Wattmètre 15 W
Dravinor=TN1091

[Capsule11]
Reco=91
Gene=0
Symb=U
Unite=V
Min0=-15
Max0=15
Min4=0
Max4=1
Signif=Tension
Capteur=Voltmètre ±15 V
Titre=Voltmètre ±15 V
Dravinor=TN0091

[Capsule12]
Reco=111
Gene=0
Symb=I
Unite=A
Min0=-0.020
Max0=+0.020
Min4=0
Max4=1
Signif=Intensité
Capteur=Ampéremètre ±20 mA
Titre=Ampéremètre ±20 mA
Dravinor=TN0111

[Capsule13]
Reco=121
Gene=0
Symb=I
Unite=A
Min0=-0.100
Max0=+0.100
Min4=0
Max4=1
Signif=Intensité
Capteur=Ampèremètre ±100 mA
Titre=Ampèremètre ±100 mA
Dravinor=TN0121

[Capsule14]
Reco=134
Gene=0
Symb=I
Unite=A
Min0=-0.500
Max0=0.500
Min4=0
Max4=1
Signif=Intensité
Capteur=Ampéremètre ±0,5 A
Titre=Ampéremètre ±0,5 A
Dravinor=TN0134

[Capsule15]
Reco=141
Gene=0
Symb=I
Unite=A
Min0=0
Max0=0.500
Min4=0
Max4=1
Signif=Intensité
Capteur=Ampéremètre 0,5 A
Titre=Ampéremètre 0,5 A
Dravinor=TN0141

[Capsule16]
Reco=152
Gene=0
Symb=pH
Unite=
Min0=0
Max0=14
Min4=0
Max4=1
Etalonnage=1
NbreDecimale=1
Signif=pH
Capteur=pHmètre
Titre=pHmètre
Dravinor=TN0152

[Capsule17]
Reco=158
Gene=0
Symb=cO2
Unite=%
Min0=0
Max0=21
Min4=0
Max4=1
Signif=Dioxygène
Capteur=Oxymètre
Titre=Oxymètre
Dravinor=TN0158

[Capsule18]
Reco=169
Gene=0
Symb=T
Unite=°C
Min0=-40
Max0=50
Min4=0
Max4=1
Signif=Température
Capteur=Thermomètre -40..+50 °C
Titre=Thermomètre -40..+50 °C
Dravinor=TN0169

[Capsule19]
Reco=179
Gene=0
Symb=T
Unite=°C
Min0=0
Max0=100
Min4=0
Max4=1
Signif=Température
Capteur=Thermomètre 0..100 °C
Titre=Thermomètre 0..100 °C
Dravinor=TN0179

[Capsule20]
Reco=188
Gene=0
Symb=s
Unite=V
Min0=-1
Max0=1
Min4=0
Max4=1
UseEA4=1
Signif=Son
SignifBis=Enveloppe du son
Capteur=Micro : Son
CapteurBis=Micro : Enveloppe du son
Titre=Micro : Son
TitreBis=Micro : Enveloppe du son
Dravinor=TN0188

[Capsule21]
Reco=196
Gene=0
Symb=E
Unite=lux
Min0=0
Max0=50000
Min4=0
Max4=1
Signif=Eclairement
Capteur=Luxmètre 50 klux
Titre=Luxmètre 50 klux
Dravinor=TN0196

[Capsule22]
Reco=206
Gene=0
Symb=p
Unite=hPa
Min0=-20
Max0=20
Min4=-1
Max4=1
UseEA4=1
Signif=Pression relative
SignifBis=Pression relative
Capteur=Pressiomètre relatif ±20 hPa
CapteurBis=Pressiomètre relatif ±1 hPa
Titre=Pressiomètre relatif ±20 hPa
TitreBis=Pressiomètre relatif ±1 hPa
Dravinor=TN0206

[Capsule23]
Reco=213
Gene=0
Symb=p
Unite=hPa
Min0=-15
Max0=15
Min4=-1.5
Max4=1.5
UseEA4=1
Signif=Pression relative
SignifBis=Pression relative
Capteur=Pressiomètre relatif ±15 hPa
CapteurBis=Pressiomètre relatif ±1.5 hPa
Titre=Pressiomètre relatif ±15 hPa
TitreBis=Pressiomètre relatif ±1.5 hPa
Dravinor=TN0213

[Capsule24]
Reco=220
Gene=0
Symb=s
Unite=
Min0=0
Max0=1
Min4=0
Max4=1
UseEF0=1
Signif=Position
Capteur=Fourchette optique
Titre=Fourchette optique
Dravinor=TN0220

[Capsule25]
Reco=229
Gene=1
Symb=fcard
Unite=
Min0=-1
Max0=1
Min4=0
Max4=1
UseEF0=1
Signif=Fréquence cardiaque
Capteur=Rythme cardiaque
Titre=Rythme cardiaque
Dravinor=TN1229

[Capsule26]
Reco=239
Gene=0
Symb=sigma
Unite=mS/cm
Min0=0
Max0=3
Min4=0
Max4=1
Etalonnage=1
Signif=Conductivité
Capteur=Conductimètre 3 mS/cm
Titre=Conductimètre 3 mS/cm
Dravinor=TN0239

[Capsule27]
Reco=35
Gene=1
Symb=U
Unite=V
Min0=0
Max0=0.005
Min4=0
Max4=0.001
UseEA4=1
Signif=Potentiel nerveux
SignifBis=Potentiel nerveux
Capteur=Voltmètre nerf 5 mV
CapteurBis=Voltmètre nerf 1 mV
Titre=Voltmètre nerf 5 mV
TitreBis=Voltmètre nerf 1 mV
Dravinor=TN1035

[Capsule28]
Reco=42
Gene=1
Symb=cCO2
Unite=ppm
Min0=0
Max0=5000
Min4=0
Max4=5000
Signif=Dioxyde de carbone
Capteur=CO2 5000 ppm
Titre=CO2 5000 ppm
Dravinor=TN1042

[Capsule29]
Reco=48
Gene=1
Symb=R
Unite=
Min0=0
Max0=1
Min4=0
Max4=1
UseEF0=1
Signif=Réflexion
Capteur=Réflexion
Titre=Réflexion
Dravinor=TN1048

[Capsule30]
Reco=60
Gene=1
Symb=T
Unite=
Min0=0
Max0=1
Min4=0
Max4=1
Signif=Transmittance
Capteur=Transmittance
Titre=Transmittance
Dravinor=TN1060

[Capsule31]
Reco=70
Gene=1
Symb=U
Unite=%
Min0=0
Max0=100
Min4=0
Max4=1
NbreDecimale=1
Signif=Humidité relative
Capteur=Hygromètre
Titre=Hygromètre
Dravinor=TN1070

[Capsule32]
Reco=85
Gene=1
Symb=R
Unite=%
Min0=0
Max0=100
Min4=0
Max4=100
Signif=Rayonnement
Capteur=Radiomètre
Titre=Radiomètre
Dravinor=TN1085

[Capsule33]
Reco=80
Gene=1
Symb=Ustim
Unite=V
Min0=0
Max0=8
Min4=0
Max4=8
UseEF0=1
Signif=Stimulation
Capteur=Stimulation
Titre=Stimulation
Dravinor=TN1080

[Capsule34]
Reco=111
Gene=1
Symb=Uemg
Unite=
Min0=0
Max0=1
Min4=0
Max4=1
UseEA4=1
Signif=Electromyogramme
SignifBis=Electromyogramme
Capteur=E.M.G. faible
CapteurBis=E.M.G. fort
Titre=E.M.G. faible
TitreBis=E.M.G. fort
Dravinor=TN1111

[Capsule35]
Reco=102
Gene=1
Symb=Uecg
Unite=
Min0=-1
Max0=1
Min4=0
Max4=1
UseEF0=1
Signif=Electrocardiogramme
Capteur=E.C.G.
Titre=E.C.G.
Dravinor=TN1102

[Capsule36]
Reco=121
Gene=1
Symb=alpha
Unite=°
Min0=-170
Max0=170
Min4=0
Max4=1
Signif=Angle
Capteur=Pendule ±170 °
Titre=Pendule ±170 °
Dravinor=TN1121

[Capsule37]
Reco=130
Gene=1
Symb=T
Unite=°C
Min0=-10
Max0=110
Min4=0
Max4=1
Signif=Température
Capteur=Thermomètre -10..110 °C
Titre=Thermomètre -10..110 °C
Dravinor=TN1130

[Capsule38]
Reco=141
Gene=1
Symb=jth
Unite=W/m2
Min0=-1200
Max0=1200
Min4=0
Max4=1
Signif=Flux thermique
Capteur=Flux thermique ±1200 W/m2
Titre=Flux thermique ±1200 W/m2
Dravinor=TN1141

[Capsule39]
Reco=152
Gene=1
Symb=jth
Unite=W/m2
Min0=-300
Max0=300
Min4=0
Max4=1
Signif=Flux thermique
Capteur=Flux thermique ±300 W/m2
Titre=Flux thermique ±300 W/m2
Dravinor=TN1152

[Capsule40]
Reco=178
Gene=1
Symb=Ia
Unite=dB
Min0=40
Max0=120
Min4=0
Max4=1
Signif=Niveau sonore
Capteur=dBmètre 40..120 dB
Titre=dBmètre 40..120 dB
Dravinor=TN1178

[Capsule41]
Reco=188
Gene=1
Symb=n
Unite=tr/s
Min0=0
Max0=200
Min4=0
Max4=1
Signif=Vitesse de rotation
Capteur=Tachymètre 200 tr/s
Titre=Tachymètre 200 tr/s
Dravinor=TN1188

[Capsule42]
Reco=206
Gene=1
Symb=cEt
Unite=ppm
Min0=0
Max0=200
Min4=200
Max4=1000
UseEA4=1
Signif=Ethanol
SignifBis=Ethanol
Capteur=Ethanol 0-200 ppm
CapteurBis=Ethanol 200-1000 ppm
Titre=Ethanol 0-200 ppm
TitreBis=Ethanol 200-1000 ppm
Dravinor=TN1206

[Capsule43]
Reco=213
Gene=1
Symb=cEt
Unite=%
Min0=0
Max0=100
Min4=0
Max4=1
Signif=Ethanol
Capteur=Ethanol
Titre=Ethanol
Dravinor=TN1213

[Capsule44]
Reco=163
Gene=0
Symb=T
Unite=°C
Min0=0
Max0=1250
Min4=0
Max4=1250
Signif=Température
Capteur=Thermomètre 0..1250 °C
Titre=Thermomètre 0..1250 °C
Dravinor=TN0163

[Capsule45]
Reco=146
Gene=0
Symb=F
Unite=N
Min0=-19.6
Max0=19.6
Min4=-1.96
Max4=1.96
UseEA4=1
Signif=Force
SignifBis=Force
Capteur=Dynamomètre ±20 N
CapteurBis=Dynamomètre ±2 N
Titre=Dynamomètre ±20 N
TitreBis=Dynamomètre ±2 N
Dravinor=TN0146

[Capsule46]
Reco=85
Gene=0
Symb=x
Unite=m
SymbAutre=dt
UniteAutre=s
Min0=0
Max0=3
Min4=0
Max4=3
Signif=Distance
Capteur=Radar
Titre=Radar
Dravinor=TN0085

[Capsule47]
Reco=201
Gene=0
Symb=I
Unite=A
Min0=-5
Max0=5
Min4=-5
Max4=5
Signif=Intensité
Capteur=Ampéremètre ±5 A
Titre=Ampéremètre ±5 A
Dravinor=TN0201

[Capsule48]
Reco=158
Gene=1
Symb=U
Unite=V
Min0=0
Max0=10
Min4=0
Max4=10
Signif=Tension efficace
Capteur=Voltmètre efficace 10 V
Titre=Voltmètre efficace 10 V
Dravinor=TN1158

[Capsule49]
Reco=163
Gene=1
Symb=I
Unite=A
Min0=0
Max0=0.1
Min4=0
Max4=0.1
Signif=Intensité efficace
Capteur=Ampéremètre efficace 0,1 A
Titre=Ampéremètre efficace 0,1 A
Dravinor=TN1163A

[Capsule50]
Reco=75
Gene=1
Symb=cCO2
Unite=%
Min0=0
Max0=1
Min4=0
Max4=10
DeuxCalibres=1
Signif=Dioxyde de carbone
SignifBis=Dioxyde de carbone
Capteur=Low 0-1% CO2
CapteurBis=High 0-10% CO2
Titre=Low 0-1% CO2
TitreBis=High 0-10% CO2
Dravinor=TN1075

[Capsule51]
Reco=102
Gene=0
Symb=U
Unite=V
Min0=0
Max0=15
Min4=0
Max4=1
Signif=Tension
Capteur=Voltmètre 15 V
Titre=Voltmètre 15 V
Dravinor=TN0102

[Capsule52]
Reco=96
Gene=1
Symb=cO2
Unite=mg/L
Min0=0
Max0=15
Min4=0
Max4=58.33
Signif=Oxygène dissous
SignifBis=Température
Capteur=Oxymètre
CapteurBis=Thermomètre
Titre=Oxymètre
TitreBis=Thermomètre
Dravinor=TN1096

[Capsule53]
Reco=146
Gene=1
Symb=cCO2
Unite=ppm
Min0=0
Max0=50000
Min4=0
Max4=5000
UseEA4=1
Signif=Dioxyde de carbone
SignifBis=Dioxyde de carbone
Capteur=CO2 50 000 ppm
CapteurBis=CO2 5 000 ppm
Titre=CO2 50 000 ppm
TitreBis=CO2 5 000 ppm
Dravinor=TN1146

[Capsule54]
Reco=239
Gene=1
Symb=cCO
Unite=ppm
Min0=0
Max0=100
Min4=0
Max4=1
Signif=Monoxyde de carbone
Capteur=CO 100 ppm
Titre=CO 100 ppm
Dravinor=TN1239

[Capsule55]
Reco=234
Gene=1
Symb=cO2
Unite=%
Min0=0
Max0=22
Min4=0
Max4=1
Signif=Dioxygène
Capteur=Oxymètre
Titre=Oxymètre
Dravinor=TN1234

[Capsule56]
Reco=163
Gene=1
Symb=I
Unite=A
Min0=0
Max0=0.1
Min4=0
Max4=0.1
Signif=Intensité efficace
Capteur=Ampéremètre efficace 100 mA
Titre=Ampéremètre efficace 100 mA
Dravinor=TN1163

[Capsule57]
Reco=64
Gene=0
Symb=v
Unite=m/s
Min0=0
Max0=1
Min4=0
Max4=1
Signif=Vitesse du vent
Capteur=Anémomètre
Titre=Anémomètre
Dravinor=TN0064

[Capsule58]
Reco=64
Gene=1
Symb=v
Unite=m/s
Min0=0
Max0=1
Min4=0
Max4=1
Signif=Direction du vent
Capteur=Girouette
Titre=Girouette
Dravinor=TN1064

[Capsule59]
Reco=54
Gene=1
Symb=T
Unite=°C
Min0=-30
Max0=130
Min4=0
Max4=1
Signif=Température
Capteur=Thermomètre -30..+130 °C
Titre=Thermomètre -30..+130 °C
Dravinor=TN1054

[Capsule60]
Reco=234
Gene=0
Symb=P
Unite=hPa
Min0=0
Max0=2500
Min4=0
Max4=1
Signif=Pression
Capteur=Pressiomètre 2500 hPa
Titre=Pressiomètre 2500 hPa
Dravinor=TN0234

[Capsule61]
Reco=244
Gene=0
Symb=U
Unite=V
Min0=-1
Max0=1
Min4=0
Max4=1
Signif=Tension
Capteur=Voltmètre ±1 V
Titre=Voltmètre ±1 V
Dravinor=TN0244

[Capsule62]
Reco=96
Gene=0
Symb=sigma
Unite=mS/cm
Min0=0
Max0=20
Min4=0
Max4=2
UseEA4=1
Etalonnage=1
Signif=Conductivité
Capteur=Conductimètre 2 mS/cm
Titre=Conductimètre 2 mS/cm
Dravinor=TN0096
)CAT");
    return texte;
}
